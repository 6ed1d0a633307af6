/*
 * Gives tests a hidden SDL window and a copy of a device's rendered pixels. Errors while setting
 * up the window are thrown as exceptions carrying SDL's message.
 */
#include "tests/support/graphics_support.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/graphics_device.h"

namespace test_support {

SdlWindow::SdlWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    window_ = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(SDL_GetError());
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    // Balances the constructor's SDL_InitSubSystem, which SDL counts per subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<uint32_t> ReadBackBuffer(platform::gfx::Device& device) {
    std::vector<uint32_t> pixels(size_t{device.backBufferWidth()} * device.backBufferHeight());
    // The last argument is the row length in bytes: 320 pixels of 4 bytes make 1280.
    SDL_RenderReadPixels(device.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         static_cast<int>(device.backBufferWidth() * 4));
    return pixels;
}

}  // namespace test_support
