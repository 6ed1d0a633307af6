/*
 * Passes each window event to the registered listeners in order, while allowing them to add,
 * remove or dispatch from inside OnEvent. Each running Dispatch puts the address of its own cursor
 * in cursors_, and RemoveListener corrects those cursors before it erases an entry.
 */
#include "game/shell/events/event_dispatcher.h"

#include "game/shell/events/event_listener.h"

namespace vendrask {

EventDispatcher::EventDispatcher() {
    instance_ = this;
}

EventDispatcher::~EventDispatcher() {
    if (instance_ == this) instance_ = nullptr;
    listeners_.Clear();
}

void EventDispatcher::AddListener(EventListener* listener) {
    if (listener) listeners_.PushBack(listener);
}

void EventDispatcher::RemoveListener(EventListener* listener) {
    if (!listener) return;
    for (Position p = listeners_.Begin(); p != listeners_.End();) {
        if (*p != listener) {
            ++p;
            continue;
        }
        for (Position* cursor : cursors_) {
            // Must precede Erase, which takes the entry out of the list. If B removes itself while
            // A, B, C are walked, the cursor goes back to A and the walk goes on with C.
            if (*cursor == p) *cursor = p.Prev();
        }
        p = listeners_.Erase(p);
    }
}

void EventDispatcher::Dispatch(torvane::EventPtr event) {
    // The end position stands before the first entry, and is never removed.
    Position cursor = listeners_.End();
    cursors_.push_back(&cursor);
    struct Unregister {
        std::vector<Position*>& cursors;
        // Nested dispatches end in reverse order, so the last cursor is this call's own; it is
        // taken out even when a listener throws.
        ~Unregister() { cursors.pop_back(); }
    } unregister{cursors_};
    for (Position next = cursor.Next(); next != listeners_.End(); next = cursor.Next()) {
        cursor = next;
        (*cursor)->OnEvent(event);
    }
    event.Release();
}

}  // namespace vendrask
