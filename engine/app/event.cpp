/*
 * Builds events from a type and an optional position; without one, x and y stay 0.
 */
#include "engine/app/event.h"

namespace torvane {

Event::Event(uint32_t type_value) : type(type_value) {}
Event::Event(uint32_t type_value, Fixed x_value, Fixed y_value) : type(type_value), x(x_value), y(y_value) {}
Event::~Event() = default;

}  // namespace torvane
