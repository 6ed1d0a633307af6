/*
 * Checks the platform window layer against the SDL windows beneath it, and the lifetime of the
 * cursors and icons that window classes refer to. Windows are created from registered classes
 * whose procedure, Record, logs the messages before passing them on. Class registrations outlast a
 * single test, so tests that reuse a name first call ForgetWindowClasses. The resource tests
 * follow who owns a cursor: the caller, or the class that was given the system arrow.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/os_messages.h"
#include "platform/os_resources.h"
#include "platform/os_test_hooks.h"
#include "platform/os_window.h"

namespace {

// One message as the window procedure received it.
struct Seen {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};
// Messages from all windows using Record add up here across tests. Its address also serves as a
// recognisable creation parameter.
std::vector<Seen> seen;
void* createParam = nullptr;

// The creation message carries the caller's parameter directly in lparam. Passing each message on
// to the default procedure keeps the normal window behaviour while it is being logged.
intptr_t Record(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == platform::kMsgCreate) createParam = reinterpret_cast<void*>(lparam);
    seen.push_back({message, wparam, lparam});
    return platform::DefWindowProc(window, message, wparam, lparam);
}

// Registering a name twice fails, so the classes are forgotten first and each call can use
// TestClass again. The result may be null, which callers check.
platform::Window* MakeWindow(uint32_t style, int width, int height) {
    platform::test_hooks::ForgetWindowClasses();
    EXPECT_TRUE(
        platform::RegisterWindowClass({u"TestClass", platform::kClassOwnDc, Record, nullptr, nullptr}));
    return platform::CreateAppWindow(u"TestClass", u"Test", 0, style, 10, 20, width, height, &seen);
}

TEST(PlatformWindow, CaptionedWindowHasTheClientSizeItsFrameStandsFor) {
    // The requested size is that of the outer frame: an edge and a border on both sides, plus the
    // caption in height. With an edge of 2, a border of 1 and a caption of 19, the extras are 6
    // and 25, so a 326 x 225 window has a 320 x 200 client area.
    const int extraWidth = 2 * (platform::GetSystemMetric(platform::kMetricEdgeHeight) +
                                platform::GetSystemMetric(platform::kMetricBorderWidth));
    const int extraHeight = extraWidth + platform::GetSystemMetric(platform::kMetricCaptionHeight);
    platform::Window* window =
        MakeWindow(platform::kStyleCaption | platform::kStyleSysMenu | platform::kStyleMinimizeBox,
                   320 + extraWidth, 200 + extraHeight);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(createParam, &seen);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().message, platform::kMsgCreate);

    // The SDL window stands for the client area alone, while GetWindowRect below reports the frame
    // around it at the requested position.
    SDL_Window* sdl = platform::SdlWindowOf(window);
    ASSERT_NE(sdl, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    platform::Rect client{};
    ASSERT_TRUE(platform::GetClientRect(window, &client));
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    platform::Rect frame{};
    ASSERT_TRUE(platform::GetWindowRect(window, &frame));
    EXPECT_EQ(frame.left, 10);
    EXPECT_EQ(frame.top, 20);
    EXPECT_EQ(frame.right, 10 + 320 + extraWidth);
}

TEST(PlatformWindow, PopupStyleIsDesktopFullScreenAndRestylesBack) {
    platform::Window* window = MakeWindow(platform::kStylePopup | platform::kStyleVisible, 640, 480);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(platform::SdlWindowOf(window)) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    platform::Rect client{};
    platform::GetClientRect(window, &client);
    // The client keeps the requested width although the SDL window covers the desktop.
    EXPECT_EQ(client.right, 640);

    platform::SetWindowStyles(window, platform::kStyleCaption, 0);
    platform::SetWindowPosition(window, true, 0, 0, 400, 300, platform::kPosFrameChanged);
    // SDL's desktop flag contains the plain full-screen bit as well, so this holds only when both
    // bits are gone.
    EXPECT_FALSE(SDL_GetWindowFlags(platform::SdlWindowOf(window)) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST(PlatformWindow, SecondRegistrationOfAClassFails) {
    EXPECT_TRUE(platform::RegisterWindowClass({u"Once", 0, Record, nullptr, nullptr}));
    EXPECT_FALSE(platform::RegisterWindowClass({u"Once", 0, Record, nullptr, nullptr}));
    // A class name that was never registered gives no window.
    EXPECT_EQ(platform::CreateAppWindow(u"Missing", u"", 0, 0, 0, 0, 10, 10, nullptr), nullptr);
}

}  // namespace

namespace {

TEST(PlatformResources, TheProgramsCursorsAndIconExistAndOthersDoNot) {
    platform::Icon* icon = platform::LoadIconResource(platform::kResourceIconProgram);
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(platform::LoadIconResource(1), nullptr);
    platform::Cursor* normal = platform::LoadCursorResource(platform::kResourceCursorNormal);
    platform::Cursor* highlight = platform::LoadCursorResource(platform::kResourceCursorHighlight);
    EXPECT_NE(normal, nullptr);
    EXPECT_NE(highlight, nullptr);
    // Icons and cursors are looked up by kind, so the icon's number finds no cursor.
    EXPECT_EQ(platform::LoadCursorResource(platform::kResourceIconProgram), nullptr);
    platform::Cursor* arrow = platform::LoadSystemArrowCursor();
    EXPECT_NE(arrow, nullptr);

    // A window of a class with icon and cursor; a destroyed class cursor is no longer used.
    ASSERT_TRUE(platform::RegisterWindowClass({u"WithResources", 0, Record, icon, normal}));
    platform::Window* window =
        platform::CreateAppWindow(u"WithResources", u"", 0, platform::kStyleCaption, 0, 0, 100, 100, nullptr);
    ASSERT_NE(window, nullptr);
    platform::ShowAppWindow(window, platform::kShowNormal);
    // The class now refers to highlight, which is destroyed next. Showing the window again must
    // then work without touching it.
    EXPECT_TRUE(platform::SetClassCursor(window, highlight));
    platform::DestroyCursor(highlight);
    platform::ShowAppWindow(window, platform::kShowNormal);
    platform::DestroyAppWindow(window);
    EXPECT_EQ(platform::SdlWindowOf(nullptr), nullptr);
    platform::DestroyCursor(normal);
    platform::DestroyCursor(arrow);
    platform::DestroyIcon(icon);
}

// A class holds the system arrow loaded for it, and a forgotten class takes
// it along; a cursor of the caller's stays the caller's. A destroyed cursor
// is no class's any more.
TEST(PlatformResources, ForgottenClassesTakeTheirSystemArrowsAlong) {
    // Drops registrations left by earlier tests, so the names below are free.
    platform::test_hooks::ForgetWindowClasses();
    platform::Cursor* arrow = platform::LoadSystemArrowCursor();
    platform::Cursor* normal = platform::LoadCursorResource(platform::kResourceCursorNormal);
    ASSERT_TRUE(platform::RegisterWindowClass({u"WithArrow", 0, Record, nullptr, arrow}));
    ASSERT_TRUE(platform::RegisterWindowClass({u"WithOwn", 0, Record, nullptr, normal}));
    auto make = [](const char16_t* className) {
        return platform::CreateAppWindow(className, u"", 0, platform::kStyleCaption, 0, 0, 100, 100, nullptr);
    };
    platform::Window* withArrow = make(u"WithArrow");
    platform::Window* withOwn = make(u"WithOwn");
    ASSERT_NE(withArrow, nullptr);
    ASSERT_NE(withOwn, nullptr);
    EXPECT_EQ(platform::test_hooks::ClassCursorOf(withArrow), arrow);
    EXPECT_EQ(platform::test_hooks::ClassCursorOf(withOwn), normal);

    // The windows outlive their forgotten classes and can still be asked for the class cursor. The
    // arrow went with its class, so this test never destroys it itself.
    platform::test_hooks::ForgetWindowClasses();
    EXPECT_EQ(platform::test_hooks::ClassCursorOf(withArrow), nullptr);
    EXPECT_EQ(platform::test_hooks::ClassCursorOf(withOwn), normal);

    // The name is free again after the forgetting, so a second class can share the same cursor
    // with the older window's class.
    ASSERT_TRUE(platform::RegisterWindowClass({u"WithOwn", 0, Record, nullptr, normal}));
    platform::DestroyCursor(normal);
    platform::Window* afterDestroy = make(u"WithOwn");
    ASSERT_NE(afterDestroy, nullptr);
    // Destroying the cursor clears it from the forgotten class that withOwn still refers to, as
    // well as from the newly registered one.
    EXPECT_EQ(platform::test_hooks::ClassCursorOf(withOwn), nullptr);
    EXPECT_EQ(platform::test_hooks::ClassCursorOf(afterDestroy), nullptr);
    for (platform::Window* window : {withArrow, withOwn, afterDestroy}) platform::DestroyAppWindow(window);
    platform::test_hooks::ForgetWindowClasses();
}

}  // namespace
