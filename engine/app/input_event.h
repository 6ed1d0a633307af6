#pragma once

#include <cstdint>

#include "engine/app/event.h"
#include "engine/core/wstring.h"

namespace torvane {

// A key or mouse button going down or up.
class InputEvent : public Event {
public:
    // Keys: position 0, 0.
    InputEvent(uint32_t type_value, uint32_t code_value, const WString& text_value, bool repeat_value);
    // Mouse buttons, at the click position.
    InputEvent(uint32_t type_value, Fixed x_value, Fixed y_value, uint32_t code_value,
               const WString& text_value, bool repeat_value);
    ~InputEvent() override;

    uint32_t code;  // virtual key, or 1 (left button) and 2 (right button)
    WString text;   // the characters the key typed; empty for buttons
    bool repeat;    // the key was already down (auto-repeat)
};

}  // namespace torvane
