/*
 * Ties registration to lifetime; a listener constructed while no dispatcher exists is not
 * registered later by this code.
 */
#include "game/shell/events/event_listener.h"

#include "game/shell/events/event_dispatcher.h"

namespace vendrask {

EventListener::EventListener() {
    if (EventDispatcher* dispatcher = EventDispatcher::Instance()) dispatcher->AddListener(this);
}

EventListener::~EventListener() {
    if (EventDispatcher* dispatcher = EventDispatcher::Instance()) dispatcher->RemoveListener(this);
}

}  // namespace vendrask
