#include "platform/graphics_test_hooks.h"

#include <SDL.h>

namespace platform::gfx {

TestHooks& TestHooks::Get() {
    static TestHooks hooks;
    return hooks;
}

void TestHooks::Clear() {
    Get() = TestHooks();
}

void TestHooks::LoseDevice(int answers) {
    lostAnswers = answers;
    // The same event a real loss brings; the device's watch asks for a reset.
    SDL_Event event{};
    event.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&event);
}

}  // namespace platform::gfx
