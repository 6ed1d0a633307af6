#include "platform/os_time.h"

#include <SDL.h>
#include <sched.h>

#include <ctime>
#include <functional>
#include <utility>

#include "platform/os_test_hooks.h"

namespace platform {

namespace {

bool counterMissing = false;

// A clock that moves on one tick at each read, so that a loop reading it once a frame sees
// frames of exactly one tick.
struct FixedClock {
    uint32_t ticksPerSecond = 0;  // 0: the real clock
    int64_t calendarStart = 0;
    uint64_t reads = 0;
    uint64_t now = 0;  // the tick the last read answered
    bool telling = false;
    std::function<void(uint64_t frame)> onFrame;
} fixedClock;

bool FixedClockOn() {
    return fixedClock.ticksPerSecond != 0;
}

uint64_t ReadFixedClock() {
    // The observer sees the tick it is told about, however often it reads.
    if (fixedClock.telling) return fixedClock.now;
    const uint64_t tick = fixedClock.reads++;
    fixedClock.now = tick;
    if (fixedClock.onFrame) {
        struct Telling {
            Telling() { fixedClock.telling = true; }
            ~Telling() { fixedClock.telling = false; }
        } telling;
        // A copy: the observer may set another clock.
        const auto observer = fixedClock.onFrame;
        observer(tick);
    }
    return tick;
}

}  // namespace

bool QueryPerformanceCounter(uint64_t* count) {
    if (counterMissing) return false;
    *count = FixedClockOn() ? ReadFixedClock() : SDL_GetPerformanceCounter();
    return true;
}

bool QueryPerformanceFrequency(uint64_t* frequency) {
    if (counterMissing) {
        *frequency = 0;
        return false;
    }
    *frequency = FixedClockOn() ? fixedClock.ticksPerSecond : SDL_GetPerformanceFrequency();
    return *frequency != 0;
}

uint64_t GetTickCount() {
    if (FixedClockOn()) return ReadFixedClock() * 1000 / fixedClock.ticksPerSecond;
    return SDL_GetTicks64();
}

int64_t GetCalendarTime() {
    if (FixedClockOn()) {
        return fixedClock.calendarStart + static_cast<int64_t>(fixedClock.now / fixedClock.ticksPerSecond);
    }
    return static_cast<int64_t>(std::time(nullptr));
}

void Sleep(uint32_t milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
    } else if (!FixedClockOn()) {
        SDL_Delay(milliseconds);
    }
}

namespace test_hooks {

void SetPerformanceCounterMissing(bool missing) {
    counterMissing = missing;
}

void SetFixedClock(uint32_t framesPerSecond, int64_t calendarStart,
                   std::function<void(uint64_t frame)> onFrame) {
    fixedClock.ticksPerSecond = framesPerSecond;
    fixedClock.calendarStart = calendarStart;
    fixedClock.reads = 0;
    fixedClock.now = 0;
    fixedClock.onFrame = framesPerSecond != 0 ? std::move(onFrame) : nullptr;
}

}  // namespace test_hooks

}  // namespace platform
