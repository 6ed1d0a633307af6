#pragma once

#include "engine/app/event.h"

namespace vendrask {

// Anything that wants window events: it is registered with the dispatcher for
// exactly as long as it lives.
class EventListener {
public:
    EventListener();
    virtual ~EventListener();
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    // Every event reaches every listener; each picks what it cares about.
    virtual void OnEvent(torvane::EventPtr event) = 0;
};

}  // namespace vendrask
