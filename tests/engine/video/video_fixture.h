/*
 * Gives video tests a fixture that opens a device on an SDL window, collects message box texts and
 * reads pixels back. The graphics hooks and the box observer are global, so SetUp prepares them
 * and TearDown clears them again. Tests call Open themselves, usually after scripting the hooks.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/texture.h"
#include "engine/video/video_device.h"
#include "platform/graphics_device.h"
#include "platform/graphics_interface.h"
#include "platform/graphics_test_hooks.h"
#include "platform/graphics_texture.h"
#include "platform/os_test_hooks.h"
#include "tests/support/graphics_support.h"

namespace torvane {

// A video device on a small hidden window, with the message boxes it shows.
class VideoTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 16;

    void SetUp() override {
        platform::gfx::TestHooks::Clear();
        hooks().recordDrawCalls = true;
        // The observer captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        platform::test_hooks::SetMessageBoxObserver([this](const std::u16string&, const std::u16string& text,
                                                           platform::BoxIcon) { boxes.push_back(text); });
    }
    void TearDown() override {
        video.reset();
        window.reset();
        platform::test_hooks::SetMessageBoxObserver({});
        platform::gfx::TestHooks::Clear();
    }

    // Video is set before Create runs, so it stays usable when this returns false. To open again,
    // reset video and then window first: assigning the window here would destroy the old one under
    // a live device.
    bool Open(int width = kWidth, int height = kHeight, bool windowed = true) {
        window = std::make_unique<test_support::SdlWindow>(width, height);
        video = std::make_unique<VideoDevice>();
        return video->Create(window->get(), width, height, windowed);
    }

    // A texture whose texels are given row after row in A8R8G8B8.
    TexturePtr MakeTexture(uint32_t width, uint32_t height, const std::vector<uint32_t>& texels) {
        TexturePtr texture = video->CreateTexture(width, height);
        platform::gfx::LockedRect locked;
        EXPECT_EQ(texture->DeviceTexture()->LockRect(0, &locked, nullptr, 0), platform::kOk);
        // Copied row by row because the locked pitch may exceed width * 4.
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, &texels[y * width], width * 4);
        texture->DeviceTexture()->UnlockRect(0);
        return texture;
    }

    // Pixel (x, y) is at y * width + x.
    std::vector<uint32_t> Frame() { return test_support::ReadBackBuffer(*video->GetDevice()); }

    platform::gfx::TestHooks& hooks() { return platform::gfx::TestHooks::Get(); }

    std::vector<std::u16string> boxes;
    // Declared before video so that it is destroyed after it.
    std::unique_ptr<test_support::SdlWindow> window;
    std::unique_ptr<VideoDevice> video;
};

}  // namespace torvane
