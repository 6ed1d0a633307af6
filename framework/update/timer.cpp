/*
 * Reads the performance counter and its tick length, with fallbacks to the millisecond count and
 * 0.001 seconds.
 */
#include "framework/update/timer.h"

#include "platform/os_time.h"

namespace torvane {

uint64_t GetTicks() {
    uint64_t count = 0;
    if (platform::QueryPerformanceCounter(&count)) return count;
    return platform::GetTickCount();
}

float GetSecondsPerTick() {
    uint64_t frequency = 0;
    // A frequency of zero is refused because it would be the divisor.
    if (platform::QueryPerformanceFrequency(&frequency) && frequency != 0)
        return static_cast<float>(1.0 / static_cast<double>(frequency));
    return 0.001f;
}

}  // namespace torvane
