#pragma once

#include <cstdint>

namespace platform {

// The high-resolution counter and its ticks per second; false where there is none.
bool QueryPerformanceCounter(uint64_t* count);
bool QueryPerformanceFrequency(uint64_t* frequency);

// Milliseconds since the layer started.
uint64_t GetTickCount();

// Sleeps; 0 gives up the rest of the time slice.
void Sleep(uint32_t milliseconds);

}  // namespace platform
