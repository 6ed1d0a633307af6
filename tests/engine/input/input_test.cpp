/*
 * Checks how keyboard and mouse state reaches a reader through Input. Tests push SDL events,
 * PumpMessages carries them into the application, and ReadKeyboard and ReadMouse then show their
 * effect; Drain takes out the window messages produced on the way. Reads depend on the window
 * being active, so fixture tests call Activate first or check the failure without it. The last two
 * tests need no window and use a plain key array or an Input on its own.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/app/application.h"
#include "platform/keys.h"
#include "platform/os_test_hooks.h"
#include "tests/engine/app/app_test_support.h"

namespace {

using namespace app_test;
using torvane::Application;
using torvane::Input;

class InputDevices : public ::testing::Test {
protected:
    void SetUp() override {
        platform::test_hooks::ForgetWindowClasses();
        app.CreateWindow(u"Test", 320, 200, true, nullptr, nullptr);
        id = WindowId(app);
    }

    // Goes through the event queue, as a real focus change does. Draining afterwards keeps the
    // activation's own messages out of what a test later compares.
    void Activate(bool active) {
        PushWindowEvent(id, active ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
        app.PumpMessages(0);
        Drain(app);
    }

    // Whether the video driver can hold the pointer at all (offscreen cannot).
    static bool CanHoldPointer() {
        // SDL returns 0 on success. The mode is switched off again whatever the answer, which
        // would undo an exclusive mouse.
        const bool can = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
        SDL_SetRelativeMouseMode(SDL_FALSE);
        return can;
    }

    Application app{nullptr};
    // Bound to the Input inside app, so app has to be declared first.
    Input& input = app.GetInput();
    uint32_t id = 0;
};

TEST_F(InputDevices, ReadsFailAndLeaveTheBufferAloneWhileTheWindowIsInactive) {
    uint8_t keys[256];
    // The filler 0x55 is neither a released key's 0 nor a pressed key's 0x80, so a failed read
    // that wrote to the buffer would show.
    std::memset(keys, 0x55, sizeof keys);
    platform::MouseState mouse;
    std::memset(&mouse, 0x55, sizeof mouse);
    const auto untouchedMouse = mouse;

    // The window never became active here: the devices could not be acquired.
    EXPECT_FALSE(input.ReadKeyboard(keys));
    EXPECT_FALSE(input.ReadMouse(&mouse));
    for (uint8_t b : keys) ASSERT_EQ(b, 0x55);
    EXPECT_EQ(std::memcmp(&mouse, &untouchedMouse, sizeof mouse), 0);

    Activate(true);
    EXPECT_TRUE(input.ReadKeyboard(keys));
    EXPECT_TRUE(input.ReadMouse(&mouse));
    Activate(false);
    std::memset(keys, 0x55, sizeof keys);
    EXPECT_FALSE(input.ReadKeyboard(keys));
    EXPECT_EQ(keys[0], 0x55);
    Activate(true);
    EXPECT_TRUE(input.ReadKeyboard(keys));
}

TEST_F(InputDevices, KeyboardStateFollowsTheKeysByDeviceCode) {
    Activate(true);
    PushKey(id, SDL_SCANCODE_RALT, true, KMOD_RALT);
    PushKey(id, SDL_SCANCODE_F4, true, KMOD_RALT);
    PushKey(id, SDL_SCANCODE_UP, true);
    app.PumpMessages(0);
    uint8_t keys[256];
    ASSERT_TRUE(input.ReadKeyboard(keys));
    EXPECT_EQ(keys[platform::kDikRightAlt], 0x80);
    EXPECT_EQ(keys[platform::kDikF4], 0x80);
    EXPECT_EQ(keys[0xC8], 0x80);  // up arrow
    // Right Alt has a device code of its own; pressing it must not mark the left one.
    EXPECT_EQ(keys[platform::kDikLeftAlt], 0);
    EXPECT_TRUE(Input::IsAltF4(keys));

    PushKey(id, SDL_SCANCODE_F4, false, KMOD_RALT);
    app.PumpMessages(0);
    ASSERT_TRUE(input.ReadKeyboard(keys));
    EXPECT_EQ(keys[platform::kDikF4], 0);

    // Deactivation lets go of everything.
    Activate(false);
    Activate(true);
    ASSERT_TRUE(input.ReadKeyboard(keys));
    // No event released right Alt, so finding it up after reactivation shows that losing the focus
    // cleared it.
    EXPECT_EQ(keys[platform::kDikRightAlt], 0);
}

TEST_F(InputDevices, MouseReadsMotionSinceTheLastReadAndTheButtons) {
    Activate(true);
    PushMotion(id, 10, 10, 3, -2);
    PushMotion(id, 15, 12, 5, 2);
    PushWheel(id, -2);
    PushButton(id, SDL_BUTTON_RIGHT, true, 15, 12);
    app.PumpMessages(0);
    platform::MouseState mouse{};
    ASSERT_TRUE(input.ReadMouse(&mouse));
    // Motion adds up over both events: 3 + 5 = 8 across and -2 + 2 = 0 down. Two wheel steps back
    // give -2 * 120 = -240.
    EXPECT_EQ(mouse.x, 8);
    EXPECT_EQ(mouse.y, 0);
    EXPECT_EQ(mouse.z, -240);
    EXPECT_EQ(mouse.buttons[0], 0);
    EXPECT_EQ(mouse.buttons[1], 0x80);
    // Reading uses up the motion and the wheel, while a button still held is reported again.
    ASSERT_TRUE(input.ReadMouse(&mouse));
    EXPECT_EQ(mouse.x, 0);
    EXPECT_EQ(mouse.z, 0);
    EXPECT_EQ(mouse.buttons[1], 0x80);
}

TEST_F(InputDevices, ExclusiveMouseHoldsThePointerAndKeepsMouseMessagesAway) {
    Activate(true);
    // Asked before going exclusive, since the helper leaves relative mode off. Where the driver
    // cannot hold the pointer, SetMouseExclusive must still succeed; just the check on SDL's mode
    // is skipped.
    const bool canHold = CanHoldPointer();
    ASSERT_TRUE(input.SetMouseExclusive(true));
    if (canHold) {
        EXPECT_TRUE(SDL_GetRelativeMouseMode());
    }
    PushMotion(id, 10, 10, 4, 4);
    PushButton(id, SDL_BUTTON_LEFT, true, 10, 10);
    app.PumpMessages(0);
    EXPECT_TRUE(Drain(app).empty());
    platform::MouseState mouse{};
    ASSERT_TRUE(input.ReadMouse(&mouse));
    EXPECT_EQ(mouse.x, 4);
    EXPECT_EQ(mouse.buttons[0], 0x80);

    // Shared again (twice: a shared mouse stays shared and acquired).
    ASSERT_TRUE(input.SetMouseExclusive(false));
    ASSERT_TRUE(input.SetMouseExclusive(false));
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    EXPECT_TRUE(input.ReadMouse(&mouse));
    PushMotion(id, 11, 12, 1, 2);
    app.PumpMessages(0);
    // The message carries the pointer's position 11, 12, not the relative motion 1, 2.
    EXPECT_EQ(Drain(app), std::vector<Seen>{Plain(8, 11, 12)});
}

TEST_F(InputDevices, DeactivationReleasesAnExclusiveMouseAndActivationTakesItAgain) {
    if (!CanHoldPointer()) GTEST_SKIP() << "the video driver cannot hold the pointer";
    Activate(true);
    ASSERT_TRUE(input.SetMouseExclusive(true));
    Activate(false);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    PushMotion(id, 1, 1, 1, 1);  // the window's own messages are back while it is inactive
    app.PumpMessages(0);
    EXPECT_EQ(Drain(app), std::vector<Seen>{Plain(8, 1, 1)});
    // The exclusive setting outlives the loss of focus: the test does not call SetMouseExclusive
    // again.
    Activate(true);
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
}

TEST(InputFocus, AWindowGivenTheFocusAsADesktopWouldAcquiresTheDevices) {
    // A full-screen window is made visible at once; it takes the focus all the same.
    for (const bool windowed : {true, false}) {
        platform::test_hooks::ForgetWindowClasses();
        platform::test_hooks::SetFocusOnShow(true);
        Application app(nullptr);
        app.CreateWindow(u"Test", 320, 200, windowed, nullptr, nullptr);
        // The hook is needed just while the window is created; it is turned off before a failed
        // check can end the test early.
        platform::test_hooks::SetFocusOnShow(false);
        ASSERT_EQ(app.GetVideoDevice().IsWindowed(), windowed);
        uint8_t keys[256];
        platform::MouseState mouse{};
        // The focus waits in the event queue like any other window event.
        EXPECT_FALSE(app.GetInput().ReadKeyboard(keys)) << windowed;
        app.PumpMessages(0);
        const std::vector<Seen> seen = Drain(app);
        // One activation and no more: a second would mean that the focus was announced twice.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), Plain(torvane::kEventActivate)), 1) << windowed;
        EXPECT_TRUE(app.GetInput().ReadKeyboard(keys)) << windowed;
        EXPECT_TRUE(app.GetInput().ReadMouse(&mouse)) << windowed;
    }
}

TEST(Input, AltF4NeedsF4AndEitherAlt) {
    struct Case {
        std::vector<uint8_t> down;
        bool expected;
    };
    const Case cases[] = {
        {{platform::kDikF4, platform::kDikLeftAlt}, true},
        {{platform::kDikF4, platform::kDikRightAlt}, true},
        {{platform::kDikF4, platform::kDikLeftAlt, platform::kDikRightAlt}, true},
        {{platform::kDikF4}, false},
        {{platform::kDikLeftAlt, platform::kDikF1}, false},
        {{platform::kDikRightAlt}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        uint8_t keys[256] = {};
        for (uint8_t code : c.down) keys[code] = 0x80;
        EXPECT_EQ(Input::IsAltF4(keys), c.expected) << c.down.size() << " keys";
    }
    uint8_t lowBitsOnly[256] = {};
    // 0x7F sets every bit but the top one. A key counts as down by bit 0x80, so F4 is up here
    // although its byte is not zero.
    lowBitsOnly[platform::kDikF4] = 0x7F;
    lowBitsOnly[platform::kDikLeftAlt] = 0x80;
    EXPECT_FALSE(Input::IsAltF4(lowBitsOnly));
}

TEST(Input, WithoutDevicesEveryCallFails) {
    Input input;
    uint8_t keys[256] = {};
    platform::MouseState mouse{};
    EXPECT_FALSE(input.ReadKeyboard(keys));
    EXPECT_FALSE(input.ReadMouse(&mouse));
    EXPECT_FALSE(input.SetMouseExclusive(true));
    // Acquire is the exception: with no devices to take, it still reports success.
    EXPECT_TRUE(input.Acquire());
    // A foreground device needs a window: set-up fails without a message.
    EXPECT_FALSE(input.Create(nullptr, nullptr));
    EXPECT_FALSE(input.ReadKeyboard(keys));
}

}  // namespace
