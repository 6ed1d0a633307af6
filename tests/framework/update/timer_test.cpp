/*
 * Checks the tick clock in three states: without a performance counter, with it, and on the fixed
 * clock. Ticks mean nothing by themselves; a difference of two reads times GetSecondsPerTick gives
 * seconds. The hooks change state that outlasts a test, so each test that sets one puts it back at
 * its end.
 */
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
    // A tick is a millisecond here, so a sleep of 20 ms should give about 20.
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
    // Two reads in a row may fall within the same tick, so equal values pass.
    EXPECT_LE(first, second);
}

TEST(Timer, FixedClockMakesEveryFrameASixtiethOfASecond) {
    platform::test_hooks::SetFixedClock(60, 0);
    uint64_t previous = GetTicks();
    for (int frame = 1; frame <= 3; ++frame) {
        // Read once a frame, since on this clock each read moves time on by a sixtieth; 65536 / 60
        // is 1092.27, cut to 1092.
        const uint64_t ticks = GetTicks();
        // As the frame loop measures its frame time, in 16.16 seconds: 1/60 s truncated.
        const float seconds = GetSecondsPerTick() * static_cast<float>(ticks - previous);
        EXPECT_EQ(static_cast<int64_t>(65536.0 * static_cast<double>(seconds)), 1092) << frame;
        previous = ticks;
    }
    platform::test_hooks::SetFixedClock(0, 0);
}

}  // namespace
}  // namespace torvane
