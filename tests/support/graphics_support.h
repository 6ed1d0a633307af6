#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace platform::gfx {
class Device;
}

namespace test_support {

// A hidden window of the given client size on the headless video driver.
class SdlWindow {
public:
    SdlWindow(int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* get() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};

// The device's back buffer as ARGB pixels, row after row.
std::vector<uint32_t> ReadBackBuffer(platform::gfx::Device& device);

}  // namespace test_support
