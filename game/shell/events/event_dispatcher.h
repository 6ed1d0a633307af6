#pragma once

#include <vector>

#include "engine/app/event.h"
#include "engine/core/list.h"

namespace vendrask {

class EventListener;

// The one fan-out of window events: every registered listener, in the order
// of registration, sees every event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    static EventDispatcher* Instance() { return instance_; }

    // Null is ignored.
    void AddListener(EventListener* listener);
    // Removes every entry of the listener; null is ignored.
    void RemoveListener(EventListener* listener);
    // Listeners may come and go while an event is dispatched: a removed one is
    // not called any more, one added is called by the same dispatch.
    void Dispatch(torvane::EventPtr event);

    uint32_t Count() const { return listeners_.Count(); }

private:
    using Position = torvane::List<EventListener*>::Position;

    static inline EventDispatcher* instance_ = nullptr;

    torvane::List<EventListener*> listeners_;
    // One per running dispatch (a listener may dispatch in turn): the entry
    // last called, so that the walk goes on from its successor. An entry being
    // removed moves its cursors back to a linked one.
    std::vector<Position*> cursors_;
};

}  // namespace vendrask
