#pragma once

#include <cstdint>

namespace platform {

// The high-resolution counter and its ticks per second; false where there is none.
bool QueryPerformanceCounter(uint64_t* count);
bool QueryPerformanceFrequency(uint64_t* frequency);

// Milliseconds since the layer started.
uint64_t GetTickCount();

// Seconds since 1970 began (UTC), as the C library's time() gives them.
int64_t GetCalendarTime();

// Sleeps; 0 gives up the rest of the time slice.
void Sleep(uint32_t milliseconds);

}  // namespace platform
