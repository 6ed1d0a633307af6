#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/shared_ptr.h"

namespace torvane {

// Types of the window events the application queues.
enum EventType : uint32_t {
    kEventClose = 2,
    kEventPaint = 3,
    kEventActivate = 4,
    kEventDeactivate = 5,
    kEventDown = 6,  // a key or the left or right mouse button
    kEventUp = 7,
    kEventMouseMove = 8,
};

class Event {
public:
    explicit Event(uint32_t type_value);
    // A position in client pixels (mouse moves).
    Event(uint32_t type_value, Fixed x_value, Fixed y_value);
    virtual ~Event();

    uint32_t type;
    Fixed x;
    Fixed y;
};

using EventPtr = SharedPtr<Event>;

}  // namespace torvane
