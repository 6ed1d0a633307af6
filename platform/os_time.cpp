#include "platform/os_time.h"

#include <SDL.h>
#include <sched.h>

#include "platform/os_test_hooks.h"

namespace platform {

namespace {
bool counterMissing = false;
}

bool QueryPerformanceCounter(uint64_t* count) {
    if (counterMissing) return false;
    *count = SDL_GetPerformanceCounter();
    return true;
}

bool QueryPerformanceFrequency(uint64_t* frequency) {
    if (counterMissing) {
        *frequency = 0;
        return false;
    }
    *frequency = SDL_GetPerformanceFrequency();
    return *frequency != 0;
}

uint64_t GetTickCount() {
    return SDL_GetTicks64();
}

void Sleep(uint32_t milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
    } else {
        SDL_Delay(milliseconds);
    }
}

namespace test_hooks {
void SetPerformanceCounterMissing(bool missing) {
    counterMissing = missing;
}
}  // namespace test_hooks

}  // namespace platform
