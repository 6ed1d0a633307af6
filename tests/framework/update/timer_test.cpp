#include "framework/update/timer.h"

#include <gtest/gtest.h>

#include "platform/os_test_hooks.h"
#include "platform/os_time.h"

namespace torvane {
namespace {

TEST(Timer, FallsBackToMillisecondsWithoutCounter) {
    platform::test_hooks::SetPerformanceCounterMissing(true);
    EXPECT_EQ(GetSecondsPerTick(), 0.001f);
    // A 16-tick difference is a frame time of 0.016 s in 16.16 seconds.
    EXPECT_EQ(static_cast<int64_t>(16 * GetSecondsPerTick() * 65536.0f), 1048);
    const uint64_t before = GetTicks();
    platform::Sleep(20);
    const uint64_t after = GetTicks();
    EXPECT_GE(after - before, 15u);
    EXPECT_LT(after - before, 2000u);
    platform::test_hooks::SetPerformanceCounterMissing(false);
}

TEST(Timer, CounterTicksAreShort) {
    const float seconds = GetSecondsPerTick();
    EXPECT_GT(seconds, 0.0f);
    EXPECT_LT(seconds, 0.001f);
    const uint64_t first = GetTicks();
    const uint64_t second = GetTicks();
    EXPECT_LE(first, second);
}

}  // namespace
}  // namespace torvane
