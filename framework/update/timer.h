#pragma once

#include <cstdint>

namespace torvane {

// The performance counter when there is one, else milliseconds since start.
uint64_t GetTicks();
// The length of one tick of GetTicks in seconds, in single precision.
float GetSecondsPerTick();

}  // namespace torvane
