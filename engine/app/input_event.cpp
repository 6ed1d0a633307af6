/*
 * Builds key and button events: the Event base takes the type and any position, and this class
 * adds the code, text and repeat flag.
 */
#include "engine/app/input_event.h"

namespace torvane {

// This base constructor sets no position, so x and y keep Fixed's default.
InputEvent::InputEvent(uint32_t type_value, uint32_t code_value, const WString& text_value, bool repeat_value)
    : Event(type_value), code(code_value), text(text_value), repeat(repeat_value) {}

InputEvent::InputEvent(uint32_t type_value, Fixed x_value, Fixed y_value, uint32_t code_value,
                       const WString& text_value, bool repeat_value)
    : Event(type_value, x_value, y_value), code(code_value), text(text_value), repeat(repeat_value) {}

InputEvent::~InputEvent() = default;

}  // namespace torvane
