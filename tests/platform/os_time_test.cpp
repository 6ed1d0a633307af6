/*
 * Checks the hook that replaces the real clock with a counted one, where reading the time is what
 * moves it on. The counter, the tick count and the calendar all follow the same tick, and the
 * fixture puts the real clock back after each test.
 */
#include "platform/os_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "platform/os_test_hooks.h"

namespace {

class FixedClock : public ::testing::Test {
protected:
    // The hook outlives a test, so it is undone here, which also runs after a failed assertion. A
    // rate of 0 selects the real clock.
    void TearDown() override { platform::test_hooks::SetFixedClock(0, 0); }
};

TEST_F(FixedClock, EachReadIsTheNextTickAndIsToldToTheObserver) {
    std::vector<uint64_t> told;
    std::vector<uint64_t> readWithin;
    platform::test_hooks::SetFixedClock(60, 1'000'000, [&](uint64_t frame) {
        told.push_back(frame);
        uint64_t count = 0;
        // A read from inside the observer gets the tick being reported and must not trigger the
        // observer again.
        platform::QueryPerformanceCounter(&count);
        readWithin.push_back(count);
    });
    uint64_t frequency = 0;
    ASSERT_TRUE(platform::QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency, 60u);
    EXPECT_EQ(platform::GetCalendarTime(), 1'000'000);

    std::vector<uint64_t> answered;
    for (int i = 0; i < 60; ++i) {
        uint64_t count = 0;
        ASSERT_TRUE(platform::QueryPerformanceCounter(&count));
        answered.push_back(count);
    }
    std::vector<uint64_t> ticks(60);
    for (uint64_t i = 0; i < ticks.size(); ++i) ticks[i] = i;
    EXPECT_EQ(answered, ticks);
    EXPECT_EQ(told, ticks);
    // The observer's own reads moved nothing on.
    EXPECT_EQ(readWithin, ticks);
    EXPECT_EQ(platform::GetCalendarTime(), 1'000'000);  // 59 ticks: not yet a second

    // The tick count is the same clock: tick 60 is a second, and the calendar follows it.
    EXPECT_EQ(platform::GetTickCount(), 1000u);
    EXPECT_EQ(platform::GetCalendarTime(), 1'000'001);
    EXPECT_EQ(told.back(), 60u);
}

TEST_F(FixedClock, SleepsReturnAtOnceUntilTheRealClockIsBack) {
    platform::test_hooks::SetFixedClock(60, 0);
    const auto start = std::chrono::steady_clock::now();
    platform::Sleep(60'000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));

    platform::test_hooks::SetFixedClock(0, 0);
    uint64_t frequency = 0;
    ASSERT_TRUE(platform::QueryPerformanceFrequency(&frequency));
    // A frequency above 1000 cannot be the fixed rate of 60.
    EXPECT_GT(frequency, 1000u);
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(platform::GetCalendarTime(), now);
    EXPECT_LE(platform::GetCalendarTime(), now + 5);
}

}  // namespace
