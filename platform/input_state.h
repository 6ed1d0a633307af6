#pragma once

// What the message pump tells the input devices about the SDL events it takes in: the devices read
// whole states, which live here, built from the same events the window sees.

#include <cstdint>

namespace platform::input_state {

void KeyChanged(uint8_t deviceCode, bool down);
void MouseMoved(int32_t dx, int32_t dy);
void WheelTurned(int32_t notches);
void ButtonChanged(int index, bool down);  // 0 left, 1 right, 2 middle, 3 first extra
// The window stopped being active: nothing is held down any more.
void Released();

// While the mouse is held exclusively the window gets no mouse messages.
bool MouseHeldExclusively();

}  // namespace platform::input_state
