/*
 * Drives the video device through creation, frames, loss and mode switches on a graphics layer
 * whose results the tests dictate. A test arms hooks() with adapter ids, formats, capabilities,
 * failures or a lost device, then checks return values, message texts in boxes, recorded calls and
 * the pixels from Frame(). Hooks that affect creation have to be set before Open(), which fills
 * the shared video and window. The table tests drop both at the end of a row so that the next row
 * creates them anew.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/video/matrix.h"
#include "engine/video/tint.h"
#include "tests/engine/video/video_fixture.h"

namespace torvane {
namespace {

namespace gfx = platform::gfx;
using VideoDeviceCreate = VideoTest;
using VideoDeviceFrames = VideoTest;

// compare() clips the range to the text's length, so a text shorter than start compares unequal
// instead of throwing, and an empty start matches any text.
bool StartsWith(const std::u16string& text, const std::u16string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// Vendor and device must both match for software processing: device 0x2572 gets it under vendor
// 0x8086 but not under 0x10DE, and 0x8086 with 0x2573 gets hardware. The last row refuses the
// hardware attempt, so a second, software attempt follows and Open() still succeeds.
TEST_F(VideoDeviceCreate, AdapterIdsChooseVertexProcessing) {
    const uint32_t soft = gfx::kCreateSoftwareVertexProcessing, hard = gfx::kCreateHardwareVertexProcessing;
    const struct {
        uint32_t vendor, device;
        bool hardwareFails;
        std::vector<uint32_t> attempts;
    } cases[] = {
        {0x8086, 0x2572, false, {soft}}, {0x8086, 0x3582, false, {soft}}, {0x8086, 0x2562, false, {soft}},
        {0x8086, 0x3577, false, {soft}}, {0x8086, 0x2573, false, {hard}}, {0x10DE, 0x2572, false, {hard}},
        {0, 0, true, {hard, soft}},
    };
    for (const auto& c : cases) {
        // A failure armed for one row must not reach the next, and the whole list of attempts is
        // compared below, so a row starts from cleared hooks.
        gfx::TestHooks::Clear();
        hooks().vendorId = c.vendor;
        hooks().deviceId = c.device;
        if (c.hardwareFails) hooks().Fail(gfx::Call::CreateDeviceHardware, platform::kErrorNotAvailable);
        EXPECT_TRUE(Open());
        EXPECT_EQ(hooks().createDeviceFlags, c.attempts) << std::hex << c.vendor << ":" << c.device;
        // The device goes before the window it draws into.
        video.reset();
        window.reset();
    }
}

// In a window the back buffer takes the desktop's format; in full screen it is X8R8G8B8 whatever
// the desktop has. The texture format then follows the back buffer: R5G6B5 gives A4R4G4B4.
// X1R5G5B5 has no matching texture format, so creation fails while the back buffer format is still
// reported.
TEST_F(VideoDeviceCreate, FormatsFollowTheDesktop) {
    const struct {
        gfx::Format desktop;
        bool windowed;
        bool created, stillWindowed;
        gfx::Format backBuffer, texture;
    } cases[] = {
        {gfx::Format::X8R8G8B8, true, true, true, gfx::Format::X8R8G8B8, gfx::Format::A8R8G8B8},
        {gfx::Format::R5G6B5, true, true, true, gfx::Format::R5G6B5, gfx::Format::A4R4G4B4},
        {gfx::Format::R5G6B5, false, true, false, gfx::Format::X8R8G8B8, gfx::Format::A8R8G8B8},
        // A desktop no window can use: full screen instead.
        {gfx::Format::Unknown, true, true, false, gfx::Format::X8R8G8B8, gfx::Format::A8R8G8B8},
        {gfx::Format::X1R5G5B5, true, false, true, gfx::Format::X1R5G5B5, gfx::Format::Unknown},
    };
    for (const auto& c : cases) {
        hooks().desktopFormat = c.desktop;
        boxes.clear();
        EXPECT_EQ(Open(kWidth, kHeight, c.windowed), c.created) << static_cast<int>(c.desktop);
        // Read in the failing row too: Open() has to leave video set even when it returns false.
        EXPECT_EQ(video->IsWindowed(), c.stillWindowed);
        EXPECT_EQ(video->GetBackBufferFormat(), c.backBuffer);
        EXPECT_EQ(video->GetTextureFormat(), c.texture);
        if (!c.created) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(StartsWith(boxes[0], u"Can't detect appropriate texture format. ("));
        }
        video.reset();
        window.reset();
    }
}

// Messages are compared as a complete ordered list. A failed GetDeviceCaps gives two, because the
// capability check still runs afterwards and fails as well; the other rows stop at one.
TEST_F(VideoDeviceCreate, FailuresShowTheirMessage) {
    gfx::Caps noAlpha = gfx::CurrentCaps();
    // Only the texture capabilities are emptied; the rest stay as the current ones, so this field
    // alone causes the refusal.
    noAlpha.textureCaps = 0;
    const struct {
        gfx::Call call;  // Count: none
        std::optional<gfx::Caps> caps;
        std::vector<std::u16string> messages;
    } cases[] = {
        {gfx::Call::Count, noAlpha, {u"Invalid capabilities"}},
        {gfx::Call::GetDeviceCaps,
         std::nullopt,
         {u"Can't retrieve device-specific information about a device. (E_FAIL)", u"Invalid capabilities"}},
        {gfx::Call::GetAdapterDisplayMode, std::nullopt, {u"Can't get adapter display mode. (E_FAIL)"}},
        {gfx::Call::GetAdapterIdentifier,
         std::nullopt,
         {u"Can't create a device to represent the display adapter. (E_FAIL)"}},
        {gfx::Call::CreateDevice,
         std::nullopt,
         {u"Can't create a device to represent the display adapter. (E_FAIL)"}},
        {gfx::Call::CreateVertexBuffer, std::nullopt, {u"Can't create a vertex buffer. (E_FAIL)"}},
        {gfx::Call::SetRenderState, std::nullopt, {u"Can't configure DirectX device. (E_FAIL)"}},
    };
    for (const auto& c : cases) {
        gfx::TestHooks::Clear();
        hooks().caps = c.caps;
        if (c.call != gfx::Call::Count) hooks().Fail(c.call, platform::kErrorFail);
        boxes.clear();
        EXPECT_FALSE(Open());
        EXPECT_EQ(boxes, c.messages) << static_cast<int>(c.call);
        // Without a device every frame and texture service answers no.
        if (c.call <= gfx::Call::CreateDevice) {
            // The condition above compares enumerators by their declared order, so reordering
            // gfx::Call changes which rows are checked here.
            EXPECT_FALSE(video->BeginFrame(true));
            EXPECT_FALSE(video->EndFrame());
            EXPECT_EQ(video->CreateTexture(4, 4), nullptr);
            EXPECT_EQ(video->CopyBackBuffer(), nullptr);
        }
        video.reset();
        window.reset();
    }
}

// The software renderer, asked for or taken for want of an accelerated one,
// draws into the window's own framebuffer; SDL must have been told so before
// the renderer made it. An accelerated renderer leaves the choice alone.
TEST_F(VideoDeviceCreate, SoftwareRendererUsesTheWindowsOwnFramebuffer) {
    // SDL hints also read environment variables of the same name, so a value set there would
    // replace the "unset" expected below.
    if (std::getenv("SDL_FRAMEBUFFER_ACCELERATION")) {
        GTEST_SKIP() << "the environment decides";
    }
    const struct {
        const char* what;
        const char* driver;
        bool software;  // surely the software renderer
    } cases[] = {
        {"asked for", "software", true},
        {"asked for in capitals", "SOFTWARE", true},
        {"the last resort", "no such renderer", false},  // under a headless driver: software too
    };
    for (const auto& c : cases) {
        // Hints are global to the process; a "0" left by the previous row would otherwise look
        // like this row's result.
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        // Override priority wins over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, c.driver, SDL_HINT_OVERRIDE);
        hooks().framebufferHintAtRenderer.reset();
        ASSERT_TRUE(Open()) << c.what;
        const bool software = video->GetDevice()->software();
        // Fails only when a row is sure of software and got something else. For the last resort
        // either kind passes, and the hint values expected below follow the kind actually made.
        EXPECT_TRUE(software || !c.software) << c.what;
        // What SDL read as it made the renderer, not merely what is set now.
        EXPECT_EQ(hooks().framebufferHintAtRenderer, std::optional<std::string>(software ? "0" : ""))
            << c.what;
        // SDL_GetHint returns null for a hint with no value, and a std::string must not be built
        // from null.
        const char* framebuffer = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        EXPECT_EQ(std::string(framebuffer ? framebuffer : "unset"), software ? "0" : "unset") << c.what;
        video.reset();
        window.reset();
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

TEST_F(VideoDeviceFrames, LostDeviceSkipsFramesThenResetsWithItsTextures) {
    ASSERT_TRUE(Open());
    TexturePtr texture = MakeTexture(2, 1, {0xFF102030u, 0xFF405060u});
    // EndFrame() is reached only after a successful BeginFrame(), so a refused frame draws
    // nothing.
    auto drawFrame = [&] {
        if (!video->BeginFrame(true)) return false;
        EXPECT_TRUE(video->DrawSpriteAt(Fixed(3), Fixed(3), texture.get(), 0, 0, 2, 1, Fixed(1)));
        return video->EndFrame();
    };
    ASSERT_TRUE(drawFrame());
    std::vector<uint32_t> before = Frame();

    // Two readiness checks report the device as lost, which uses up the two refused frames below;
    // the third BeginFrame() resets it. The texture is not made again, yet the picture must equal
    // the one from before.
    hooks().LoseDevice(2);
    EXPECT_FALSE(video->BeginFrame(true));
    EXPECT_FALSE(video->BeginFrame(true));
    hooks().drawCallTriangles.clear();
    EXPECT_TRUE(drawFrame());
    EXPECT_EQ(Frame(), before);
    // The record was emptied after the refused frames, so it holds just the recovered frame: one
    // draw call of two triangles for one sprite.
    EXPECT_EQ(hooks().drawCallTriangles, std::vector<uint32_t>{2});
    EXPECT_TRUE(boxes.empty());
}

TEST_F(VideoDeviceFrames, LossDuringPresentIsAnsweredByTheReadinessCheck) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(video->BeginFrame(true));
    // The loss comes in mid-frame, and its single refusal is spent inside EndFrame(), so the next
    // BeginFrame() can already reset.
    hooks().LoseDevice(1);
    // Present reports the loss; the check finds it still lost.
    EXPECT_FALSE(video->EndFrame());
    // Next frame: the device asks for a reset and gets it.
    EXPECT_TRUE(video->BeginFrame(true));
    EXPECT_TRUE(video->EndFrame());
}

TEST_F(VideoDeviceFrames, FailedResetIsShownAndTriedAgain) {
    ASSERT_TRUE(Open());
    // With 0 there is no waiting period: the first BeginFrame() goes straight to the reset, which
    // is armed to fail.
    hooks().LoseDevice(0);
    hooks().Fail(gfx::Call::Reset, platform::kErrorOutOfVideoMemory);
    EXPECT_FALSE(video->BeginFrame(true));
    EXPECT_EQ(boxes, std::vector<std::u16string>{u"Can't reset video device (D3DERR_OUTOFVIDEOMEMORY)"});
    // A failed reset is not remembered as final: another frame tries again and shows a second box.
    EXPECT_FALSE(video->BeginFrame(true));
    EXPECT_EQ(boxes.size(), 2u);
    hooks().Fail(gfx::Call::Reset, platform::kOk);
    EXPECT_TRUE(video->BeginFrame(true));
    EXPECT_TRUE(video->EndFrame());
}

TEST_F(VideoDeviceFrames, ModeSwitchResetsOnlyOnChange) {
    ASSERT_TRUE(Open());
    TexturePtr texture = MakeTexture(1, 1, {0xFFFFFFFFu});
    ASSERT_TRUE(video->BeginFrame(true));
    ASSERT_TRUE(video->DrawSpriteAt(Fixed(0), Fixed(0), texture.get(), 0, 0, 1, 1, Fixed(0.5)));
    ASSERT_TRUE(video->EndFrame());
    uint32_t factor = 0;
    auto device = video->GetDevice();
    device->GetRenderState(gfx::RenderState::TextureFactor, &factor);
    // Opacity 0.5 becomes alpha 0x7F (127.5 cut to 127) in the texture factor. Configuring the
    // device puts back 0xFFFFFFFF, so this value serves as a probe: while it survives, no reset
    // has taken place.
    EXPECT_EQ(factor, 0x7FFFFFFFu);

    video->SetWindowed(true);  // already windowed: nothing happens
    device->GetRenderState(gfx::RenderState::TextureFactor, &factor);
    EXPECT_EQ(factor, 0x7FFFFFFFu);

    // A switch resets and configures afresh.
    video->SetWindowed(false);
    EXPECT_FALSE(video->IsWindowed());
    device->GetRenderState(gfx::RenderState::TextureFactor, &factor);
    EXPECT_EQ(factor, 0xFFFFFFFFu);
    EXPECT_EQ(device->backBufferWidth(), static_cast<uint32_t>(kWidth));
    ASSERT_TRUE(video->BeginFrame(true));
    // The texture dates from before the switch, so a white pixel shows that its contents came
    // through the reset.
    ASSERT_TRUE(video->DrawSpriteAt(Fixed(0), Fixed(0), texture.get(), 0, 0, 1, 1, Fixed(1)));
    ASSERT_TRUE(video->EndFrame());
    EXPECT_EQ(Frame()[0], 0xFFFFFFFFu);
    video->SetWindowed(true);
    EXPECT_TRUE(video->IsWindowed());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(VideoDeviceFrames, FailedModeSwitchIsResetAtTheNextFrame) {
    ASSERT_TRUE(Open());
    TexturePtr texture = MakeTexture(1, 1, {0xFFFFFFFFu});
    hooks().Fail(gfx::Call::Reset, platform::kErrorOutOfVideoMemory);
    // SetWindowed() gives no result to test; the failure shows only as a message, and the next
    // BeginFrame() carries out the pending reset.
    video->SetWindowed(false);
    EXPECT_EQ(boxes, std::vector<std::u16string>{u"Can't reset video device (D3DERR_OUTOFVIDEOMEMORY)"});
    hooks().Fail(gfx::Call::Reset, platform::kOk);
    ASSERT_TRUE(video->BeginFrame(true));
    EXPECT_TRUE(video->DrawSpriteAt(Fixed(0), Fixed(0), texture.get(), 0, 0, 1, 1, Fixed(1)));
    ASSERT_TRUE(video->EndFrame());
    EXPECT_EQ(Frame()[0], 0xFFFFFFFFu);
}

TEST_F(VideoDeviceFrames, FramesBegunWithoutClearingKeepTheLastFrame) {
    ASSERT_TRUE(Open());
    TexturePtr texture = MakeTexture(1, 1, {0xFF336699u});
    ASSERT_TRUE(video->BeginFrame(true));
    ASSERT_TRUE(video->DrawSpriteAt(Fixed(1), Fixed(1), texture.get(), 0, 0, 1, 1, Fixed(1)));
    ASSERT_TRUE(video->EndFrame());
    ASSERT_TRUE(video->BeginFrame(false));
    ASSERT_TRUE(video->EndFrame());
    // Frame() is indexed row by row, so this is the pixel at x 1, y 1. It survives a frame begun
    // with false and turns opaque black after one begun with true.
    EXPECT_EQ(Frame()[1 * kWidth + 1], 0xFF336699u);
    ASSERT_TRUE(video->BeginFrame(true));
    ASSERT_TRUE(video->EndFrame());
    EXPECT_EQ(Frame()[1 * kWidth + 1], 0xFF000000u);
}

}  // namespace
}  // namespace torvane
