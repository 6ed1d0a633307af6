/*
 * Drives an Application from two sides and checks the events it queues. Some tests hand messages
 * straight to the window procedure; others push SDL events and let PumpMessages carry them to the
 * same queue, which Drain empties for comparison. Leftovers would spoil the next comparison, so
 * the queue is drained after the fixture creates its window and between cases. The remaining tests
 * cover full-screen choice and scaling, sound pausing, the single-instance guard, fatal exits and
 * the working folder. Window classes last as long as the process, so they are forgotten before a
 * window is created, and some cases run in a child process.
 */
#include "engine/app/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/show_directx_error.h"
#include "platform/audio_output.h"
#include "platform/keys.h"
#include "platform/os_messages.h"
#include "platform/os_process.h"
#include "platform/os_test_hooks.h"
#include "platform/os_text.h"
#include "platform/os_window.h"
#include "tests/engine/app/app_test_support.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/run_in_child.h"

namespace {

using namespace app_test;
using torvane::Application;

// The scan code sits in bits 16 to 23 of a key message's lparam, so 0x1E becomes 0x1E0000; the low
// 16 bits stay free for the repeat count.
constexpr intptr_t kScanA = intptr_t{0x1E} << 16;

class ApplicationWindow : public ::testing::Test {
protected:
    void SetUp() override {
        platform::test_hooks::ForgetWindowClasses();
        app.CreateWindow(u"Test", 320, 200, true, nullptr, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // window without checking it again.
        ASSERT_NE(app.GetWindow(), nullptr);
        id = WindowId(app);
        Drain(app);
    }

    Application app{nullptr};
    uint32_t id = 0;
};

// One message and its whole effect: queued is the complete list expected afterwards, so an empty
// one means the message must queue nothing.
struct ProcedureCase {
    const char* what;
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
    std::u16string typed;  // the key's text, as the pump joins it to the message
    intptr_t result;
    std::vector<Seen> queued;
};

TEST_F(ApplicationWindow, ProcedureQueuesTheEventsOfEachMessage) {
    using namespace platform;
    // The rows run in order on one window. Kind 6 marks a press and 7 a release, for keys and
    // mouse buttons alike; a key's release carries its text and, like a repeat, a set was-down
    // flag. Of the system keys only Alt+F4 queues anything, and that is a plain close.
    const ProcedureCase cases[] = {
        {"close", kMsgClose, 0, 0, u"", 0, {Plain(2)}},
        {"paint with nothing to repaint", kMsgPaint, 0, 0, u"", 0, {}},
        {"activate", kMsgActivate, kActive, 0, u"", 0, {Plain(4)}},
        {"activate by click", kMsgActivate, 2, 0, u"", 0, {Plain(4)}},
        {"deactivate", kMsgActivate, kInactive, 0, u"", 0, {Plain(5)}},
        {"erase background", kMsgEraseBackground, 0, 0, u"", 1, {}},
        {"letter down", kMsgKeyDown, 'A', 1 | kScanA, u"a", 0, {Key(6, 'A', u"a")}},
        {"letter repeat", kMsgKeyDown, 'A', 1 | kScanA | kKeyWasDown, u"a", 0, {Key(6, 'A', u"a", true)}},
        {"letter up",
         kMsgKeyUp,
         'A',
         1 | kScanA | kKeyWasDown | kKeyReleased,
         u"a",
         0,
         {Key(7, 'A', u"a", true)}},
        {"two-unit text", kMsgKeyDown, 'Q', 1, u"\xD83D\xDE00", 0, {Key(6, 'Q', u"\xD83D\xDE00")}},
        {"text of no key",
         kMsgKeyDown,
         kVkPacket,
         1,
         u"\x4E2D\x6587!",
         0,
         {Key(6, kVkPacket, u"\x4E2D\x6587!")}},
        {"escape", kMsgKeyDown, kVkEscape, 1, u"\x1b", 0, {Key(6, kVkEscape, u"\x1b")}},
        {"shift types nothing", kMsgKeyDown, kVkShift, 1, u"", 0, {Key(6, kVkShift, u"")}},
        {"key without scan code", kMsgKeyDown, 0xFF, 1, u"x", 0, {}},
        {"mouse button as key", kMsgKeyDown, kVkLeftButton, 1, u"", 0, {}},
        {"alt release", kMsgSysKeyUp, kVkMenu, 1, u"", 0, {}},
        {"alt+enter release", kMsgSysKeyUp, kVkReturn, 1 | kKeyAltDown, u"\r", 0, {}},
        {"alt+f4", kMsgSysKeyDown, kVkF4, 1 | kKeyAltDown, u"", 0, {Plain(2)}},
        {"f4 as system key without alt", kMsgSysKeyDown, kVkF4, 1, u"", 0, {}},
        {"mouse move", kMsgMouseMove, 0, PackPosition(300, 199), u"", 0, {Plain(8, 300, 199)}},
        {"left down", kMsgLeftButtonDown, kMouseLeft, PackPosition(5, 6), u"", 0, {Button(6, 1, 5, 6)}},
        {"left up", kMsgLeftButtonUp, 0, PackPosition(5, 6), u"", 0, {Button(7, 1, 5, 6)}},
        {"right down", kMsgRightButtonDown, kMouseRight, PackPosition(7, 8), u"", 0, {Button(6, 2, 7, 8)}},
        {"right up", kMsgRightButtonUp, 0, PackPosition(7, 8), u"", 0, {Button(7, 2, 7, 8)}},
        {"middle button", kMsgMiddleButtonDown, kMouseMiddle, PackPosition(7, 8), u"", 0, {}},
    };
    for (const ProcedureCase& c : cases) {
        Message message;
        message.window = app.GetWindow();
        message.message = c.message;
        message.wparam = c.wparam;
        message.lparam = c.lparam;
        // Lengths count UTF-16 units, not characters: the surrogate pair in the table gives 2.
        message.textLength = static_cast<int>(c.typed.size());
        for (size_t i = 0; i < c.typed.size(); ++i) message.text[i] = c.typed[i];
        TranslateMessage(message);
        EXPECT_EQ(DispatchMessage(message), c.result) << c.what;
        EXPECT_EQ(Drain(app), c.queued) << c.what;
    }
    // A close request leaves the window alone.
    EXPECT_NE(platform::SdlWindowOf(app.GetWindow()), nullptr);
}

// The static procedure can be called with no window at all; it must then answer 0 and leave the
// live application's queue empty.
TEST(Application, MessagesBeforeTheWindowIsCreatedQueueNothing) {
    Application app(nullptr);
    EXPECT_EQ(Application::WindowProc(nullptr, platform::kMsgClose, 0, 0), 0);
    EXPECT_EQ(Application::WindowProc(nullptr, platform::kMsgActivate, platform::kActive, 0), 0);
    EXPECT_TRUE(app.Events().empty());
}

// All input is pushed before the single pump, so the test covers the order of events as well as
// their translation.
TEST_F(ApplicationWindow, PumpTurnsSdlEventsIntoQueuedEvents) {
    PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(id, SDL_WINDOWEVENT_EXPOSED);
    PushKey(id, SDL_SCANCODE_A, true, KMOD_NONE, false, "a");
    PushKey(id, SDL_SCANCODE_A, true, KMOD_NONE, true, "a");
    // No text is given for the release, yet its expected event carries an a: it comes from the
    // press of the same key.
    PushKey(id, SDL_SCANCODE_A, false);
    PushKey(id, SDL_SCANCODE_LSHIFT, true, KMOD_LSHIFT);
    PushKey(id, SDL_SCANCODE_A, true, KMOD_LSHIFT, false, "A");
    PushKey(id, SDL_SCANCODE_A, false, KMOD_LSHIFT);
    PushKey(id, SDL_SCANCODE_LSHIFT, false);
    // Return, Backspace and keypad Enter are pushed without text; their control characters are
    // expected all the same, and both Enter keys give kVkReturn.
    PushKey(id, SDL_SCANCODE_RETURN, true);
    PushKey(id, SDL_SCANCODE_BACKSPACE, true);
    PushKey(id, SDL_SCANCODE_KP_ENTER, true);
    PushKey(id, SDL_SCANCODE_UNKNOWN, true);
    PushMotion(id, 30, 40, 3, 4);
    PushButton(id, SDL_BUTTON_LEFT, true, 31, 41);
    PushButton(id, SDL_BUTTON_LEFT, false, 31, 41);
    PushButton(id, SDL_BUTTON_LEFT, true, 31, 41);  // a double click is two plain clicks
    PushButton(id, SDL_BUTTON_LEFT, false, 31, 41);
    PushButton(id, SDL_BUTTON_RIGHT, true, 32, 42);
    // The middle button and the wheel must leave no event behind.
    PushButton(id, SDL_BUTTON_MIDDLE, true, 32, 42);
    PushWheel(id, 1);
    PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE);
    PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(id, SDL_WINDOWEVENT_MINIMIZED);  // already inactive: nothing more

    ASSERT_TRUE(app.PumpMessages(10));
    // Same order as the pushes, except for the exposure: pushed second, its Plain(3) comes out
    // last.
    const std::vector<Seen> expected = {
        Plain(4),
        Key(6, 'A', u"a"),
        Key(6, 'A', u"a", true),
        Key(7, 'A', u"a", true),
        Key(6, platform::kVkShift, u""),
        Key(6, 'A', u"A"),
        Key(7, 'A', u"A", true),
        Key(7, platform::kVkShift, u"", true),
        Key(6, platform::kVkReturn, u"\r"),
        Key(6, platform::kVkBack, u"\b"),
        Key(6, platform::kVkReturn, u"\r"),
        Plain(8, 30, 40),
        Button(6, 1, 31, 41),
        Button(7, 1, 31, 41),
        Button(6, 1, 31, 41),
        Button(7, 1, 31, 41),
        Button(6, 2, 32, 42),
        Plain(2),
        Plain(5),
        Plain(3),  // a repaint waits for an empty queue
    };
    EXPECT_EQ(Drain(app), expected);
}

// Text reaches the queue as UTF-16 on one event, however many characters it has: on the press of
// the key that typed it, or under kVkPacket when no known key did.
TEST_F(ApplicationWindow, TypedTextArrivesWholeWithOrWithoutAKey) {
    using platform::kVkPacket;
    // U+1F600 as a surrogate pair: 0x1F600 - 0x10000 is 0xF600, whose upper ten bits 0x3D give
    // 0xD83D and lower ten bits 0x200 give 0xDE00. SDL delivers the same character as the four
    // UTF-8 bytes F0 9F 98 80.
    const std::u16string smile = u"\xD83D\xDE00";
    struct Case {
        const char* what;
        std::function<void()> push;
        std::vector<Seen> queued;
    };
    const Case cases[] = {
        {"key typing two characters",
         [&] {
             PushKey(id, SDL_SCANCODE_B, true, KMOD_NONE, false, "Bq");
             PushKey(id, SDL_SCANCODE_B, false);
         },
         {Key(6, 'B', u"Bq"), Key(7, 'B', u"Bq", true)}},
        {"key typing a pair and a letter",
         [&] { PushKey(id, SDL_SCANCODE_Q, true, KMOD_NONE, false, "\xF0\x9F\x98\x80x"); },
         {Key(6, 'Q', smile + u"x")}},
        {"input method commit",
         [&] { PushText(id, "\xE4\xB8\xAD\xE6\x96\x87"); },
         {Key(6, kVkPacket, u"\x4E2D\x6587")}},
        {"commit of two pairs",
         [&] { PushText(id, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"); },
         {Key(6, kVkPacket, smile + smile)}},
        {"commit between a key's press and release",
         [&] {
             PushKey(id, SDL_SCANCODE_A, true, KMOD_NONE, false, "a");
             // Committed text must not replace what the held key typed: the release afterwards
             // still carries the a.
             PushText(id, "\xC3\xA9");
             PushKey(id, SDL_SCANCODE_A, false);
         },
         {Key(6, 'A', u"a"), Key(6, kVkPacket, u"\xE9"), Key(7, 'A', u"a", true)}},
        {"empty text", [&] { PushText(id, ""); }, {}},
        {"text filling the whole event, without terminator",
         [&] { PushText(id, std::string(32, 'n')); },
         {Key(6, kVkPacket, std::u16string(32, u'n'))}},
        {"key the layer does not know",
         [&] { PushKey(id, SDL_SCANCODE_INTERNATIONAL1, true, 0, false, "_"); },
         {Key(6, kVkPacket, u"_")}},
    };
    for (const Case& c : cases) {
        c.push();
        // The pump's result tells whether anything was queued, so empty text has to give false.
        EXPECT_EQ(app.PumpMessages(10), !c.queued.empty()) << c.what;
        EXPECT_EQ(Drain(app), c.queued) << c.what;
    }
}

TEST_F(ApplicationWindow, DeactivationPausesTheSoundAndActivationResumesIt) {
    // The window opened the sound output; a looping stream plays on it.
    const test_audio::Bytes wav = test_audio::Wav16(test_audio::Square(4410, 100, 4000), 44100, 1);
    const platform::audio::Handle sound = platform::audio::CreateStream(wav.data(), wav.size());
    ASSERT_NE(sound, 0u);
    // 4410 frames at 44100 Hz last 0.1 s; without the loop flag the stream could end on its own
    // and no longer be in the expected state.
    ASSERT_TRUE(platform::audio::SetFlags(sound, platform::audio::kFlagLoop));
    ASSERT_TRUE(platform::audio::Play(sound));
    // The order matters: each pause follows a playing state, so losing focus and being minimized
    // are each shown to pause the sound.
    const std::pair<uint8_t, platform::audio::ChannelState> steps[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, platform::audio::ChannelState::kPlaying},
        {SDL_WINDOWEVENT_FOCUS_LOST, platform::audio::ChannelState::kPaused},
        {SDL_WINDOWEVENT_FOCUS_GAINED, platform::audio::ChannelState::kPlaying},
        {SDL_WINDOWEVENT_MINIMIZED, platform::audio::ChannelState::kPaused},
    };
    for (const auto& [what, state] : steps) {
        PushWindowEvent(id, what);
        ASSERT_TRUE(app.PumpMessages(10));
        EXPECT_EQ(platform::audio::GetState(sound), state) << static_cast<int>(what);
    }
    platform::audio::FreeStream(sound);
}

// Alt turns itself and the keys pressed with it into system keys; ten key changes go in and a
// single close event may come out.
TEST_F(ApplicationWindow, AltKeysQueueOnlyTheCloseOfAltF4) {
    struct Press {
        SDL_Scancode scancode;
        bool down;
        uint16_t mod;
    };
    const Press presses[] = {
        {SDL_SCANCODE_LALT, true, KMOD_LALT},    {SDL_SCANCODE_LALT, false, KMOD_NONE},  // Alt alone
        {SDL_SCANCODE_LALT, true, KMOD_LALT},    {SDL_SCANCODE_RETURN, true, KMOD_LALT},
        {SDL_SCANCODE_RETURN, false, KMOD_LALT}, {SDL_SCANCODE_LALT, false, KMOD_NONE},  // Alt+Enter
        {SDL_SCANCODE_RALT, true, KMOD_RALT},    {SDL_SCANCODE_F4, true, KMOD_RALT},
        {SDL_SCANCODE_F4, false, KMOD_RALT},     {SDL_SCANCODE_RALT, false, KMOD_NONE},  // Alt+F4
    };
    for (const Press& p : presses) PushKey(id, p.scancode, p.down, p.mod);
    ASSERT_TRUE(app.PumpMessages(10));
    EXPECT_EQ(Drain(app), std::vector<Seen>{Plain(2)});
    EXPECT_NE(platform::SdlWindowOf(app.GetWindow()), nullptr);
}

// AltGr has the scan code of the right Alt key but the keysym SDLK_MODE and the modifier
// KMOD_MODE. It must act as an ordinary key, or characters typed with it, such as @, would be lost
// as system keys.
TEST_F(ApplicationWindow, AltGrTypesLikeCtrlAltInsteadOfMakingSystemKeys) {
    // Built by hand because the keysym is what tells AltGr from right Alt, and PushKey is given
    // only a scan code.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = id;
    e.key.keysym.scancode = SDL_SCANCODE_RALT;
    e.key.keysym.sym = SDLK_MODE;
    e.key.keysym.mod = KMOD_MODE;
    SDL_PushEvent(&e);
    PushKey(id, SDL_SCANCODE_Q, true, KMOD_MODE, false, "@");
    ASSERT_TRUE(app.PumpMessages(10));
    EXPECT_EQ(Drain(app), (std::vector<Seen>{Key(6, platform::kVkMenu, u""), Key(6, 'Q', u"@")}));
}

TEST_F(ApplicationWindow, MousePositionIsTheLastPositionOverTheClientArea) {
    PushMotion(id, 17, 23, 0, 0);
    app.PumpMessages(10);
    torvane::FixedVector position;
    app.GetMousePosition(position);
    // Positions are 16.16 fixed point, so 17 is stored as 17 * 65536 = 1114112.
    EXPECT_EQ(position.x.raw, int64_t{17} << 16);
    EXPECT_EQ(position.y.raw, int64_t{23} << 16);
}

// SDL reports positions in shown window pixels, while the application works in its own 640 by 400.
// The conversion takes off the bar and divides by the scale.
TEST(Application, FullScreenMousePositionsAreInClientPixels) {
    platform::test_hooks::ForgetWindowClasses();
    Application app(nullptr);
    app.CreateWindow(u"Test", 640, 400, false, nullptr, nullptr);
    const uint32_t id = WindowId(app);
    int shownWidth = 0;
    int shownHeight = 0;
    SDL_GetWindowSize(platform::SdlWindowOf(app.GetWindow()), &shownWidth, &shownHeight);
    // The headless drivers' desktop: the client area is shown 1.6 times, with 64-point bars above and below.
    ASSERT_EQ(shownWidth, 1024);
    ASSERT_EQ(shownHeight, 768);
    struct Case {
        int shownX, shownY;
        int clientX, clientY;
    };
    // With a scale of 1.6 and a 64-point bar, (1023, 703) gives 1023 / 1.6 = 639.4 and (703 - 64)
    // / 1.6 = 399.4, cut to (639, 399). The top edge gives (0 - 64) / 1.6 = -40.
    const Case cases[] = {
        {512, 384, 320, 200},
        {0, 64, 0, 0},
        {1023, 703, 639, 399},
        {0, 0, 0, -40},  // on the bar above: above the client area
    };
    for (const Case& c : cases) {
        PushMotion(id, c.shownX, c.shownY, 0, 0);
        PushButton(id, SDL_BUTTON_LEFT, true, c.shownX, c.shownY);
        ASSERT_TRUE(app.PumpMessages(10));
        // Messages carry each coordinate in 16 bits, which the events read unsigned.
        const int64_t x = c.clientX & 0xFFFF;
        // On the bar, -40 becomes 65496 in the event, while GetMousePosition keeps the sign and
        // returns -40.
        const int64_t y = c.clientY & 0xFFFF;
        EXPECT_EQ(Drain(app), (std::vector<Seen>{Plain(8, x, y), Button(6, 1, x, y)}))
            << c.shownX << "," << c.shownY;
        torvane::FixedVector position;
        app.GetMousePosition(position);
        EXPECT_EQ(position.x.raw, int64_t{c.clientX} << 16);
        EXPECT_EQ(position.y.raw, int64_t{c.clientY} << 16);
        // Lets go of the button so that the next case starts with it up; the release event is
        // discarded.
        PushButton(id, SDL_BUTTON_LEFT, false, c.shownX, c.shownY);
        app.PumpMessages(10);
        Drain(app);
    }
}

TEST_F(ApplicationWindow, IdlePumpWaitsItsTimeoutAndAQuitIsDropped) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(app.PumpMessages(10));
    // Only a lower bound is checked, since a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));

    platform::PostQuitMessage(0);
    // A quit does not count as an event, so the pump returns false, yet it must have taken the
    // message out, which the PeekMessage below confirms.
    EXPECT_FALSE(app.PumpMessages(0));
    platform::Message left;
    EXPECT_FALSE(platform::PeekMessage(&left));
}

TEST_F(ApplicationWindow, ExposuresWaitingTogetherMakeOneRepaint) {
    PushWindowEvent(id, SDL_WINDOWEVENT_EXPOSED);
    PushWindowEvent(id, SDL_WINDOWEVENT_EXPOSED);
    ASSERT_TRUE(app.PumpMessages(10));
    EXPECT_EQ(Drain(app), std::vector<Seen>{Plain(3)});
}

TEST_F(ApplicationWindow, RestylingToFullScreenAndBackRestoresTheWindow) {
    SDL_Window* sdl = platform::SdlWindowOf(app.GetWindow());
    platform::Rect windowed{};
    platform::GetWindowRect(app.GetWindow(), &windowed);
    app.SetWindowStyle(false);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    app.SetWindowStyle(true);
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain full-screen bit, so a zero here rules out
    // both kinds of full screen.
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    platform::Rect back{};
    platform::GetWindowRect(app.GetWindow(), &back);
    EXPECT_EQ(back.left, windowed.left);
    EXPECT_EQ(back.top, windowed.top);
    EXPECT_EQ(back.right, windowed.right);
    EXPECT_EQ(back.bottom, windowed.bottom);
    int w = 0, h = 0;
    // An equal outer frame could still hide a wrong client size, so that is compared with the size
    // SetUp asked for.
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
}

TEST(Application, WindowIsFullScreenUnlessTheDesktopIsLargerBothWays) {
    struct Case {
        int32_t width;
        int32_t height;
        bool windowed;
        bool expectFullScreen;
    };
    // The desktop size is read in a child too, so this process never starts SDL.
    const int desktopWidth = test_support::RunInChild([] { return platform::GetSystemMetric(0) / 8; }) * 8;
    // The size is divided by 8 in the child and multiplied back here, so it is exact for multiples
    // of 8: 768 travels as 96.
    const int desktopHeight = test_support::RunInChild([] { return platform::GetSystemMetric(1) / 8; }) * 8;
    ASSERT_GT(desktopWidth, 100);
    // Matching the desktop in one direction is enough for full screen; a window must be smaller in
    // both. The last row shows that asking for full screen wins even where a window would fit.
    const Case cases[] = {
        {desktopWidth, desktopHeight, true, true},
        {desktopWidth, desktopHeight - 100, true, true},
        {desktopWidth - 100, desktopHeight, true, true},
        {desktopWidth - 8, desktopHeight - 8, true, false},
        {640, 480, true, false},
        {640, 480, false, true},
    };
    for (const Case& c : cases) {
        // A window class is registered once per process: each window gets a process of its own.
        const int fullScreen = test_support::RunInChild([&c] {
            platform::test_hooks::ForgetWindowClasses();
            Application app(nullptr);
            app.CreateWindow(u"Test", c.width, c.height, c.windowed, nullptr, nullptr);
            SDL_Window* sdl = platform::SdlWindowOf(app.GetWindow());
            // Codes 2 and 3 match neither expected value, so a missing window or a wrong client
            // size fails the case instead of passing for windowed or full screen.
            if (sdl == nullptr) return 2;
            platform::Rect client{};
            platform::GetClientRect(app.GetWindow(), &client);
            if (client.right != c.width || client.bottom != c.height) return 3;
            return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 ? 1 : 0;
        });
        EXPECT_EQ(fullScreen, c.expectFullScreen ? 1 : 0)
            << c.width << "x" << c.height << " windowed " << c.windowed;
    }
}

TEST(Application, SecondProcessSeesTheRunningInstanceUntilItCloses) {
    const std::string folder = ::testing::TempDir() + "guard-" + std::to_string(getpid());
    mkdir(folder.c_str(), 0700);
    // Set before the first question and inherited by the children, so that both sides use the same
    // private folder.
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    const std::u16string name = u"Vendrask";
    // The question has to come from a separate process, since the guard is there to tell processes
    // apart. The child returns 1 when it finds an instance.
    auto askedByAnother = [&name] {
        return test_support::RunInChild([&name] {
            Application other(nullptr);
            return other.IsAlreadyRunning(name.c_str()) ? 1 : 0;
        });
    };
    Application app(nullptr);
    ASSERT_FALSE(app.IsAlreadyRunning(name.c_str()));
    EXPECT_EQ(askedByAnother(), 1);
    // Asking again keeps the guard: the earlier handle is closed first.
    EXPECT_FALSE(app.IsAlreadyRunning(name.c_str()));
    EXPECT_EQ(askedByAnother(), 1);
    // Releases the guard while the application still lives, so the 0 below is due to this call and
    // not to destruction.
    app.CloseMutex();
    EXPECT_EQ(askedByAnother(), 0);
    std::filesystem::remove_all(folder);
}

// Without a name there is nothing to share, so the second application finds no instance although
// the first still lives and has asked too.
TEST(Application, AnUnnamedGuardNeverFindsAnotherInstance) {
    Application app(nullptr);
    EXPECT_FALSE(app.IsAlreadyRunning(nullptr));
    Application other(nullptr);
    EXPECT_FALSE(other.IsAlreadyRunning(u""));
}

// GoogleTest runs suites whose names end in DeathTest before the others. The status -1 reaches the
// parent as 255, because only its low eight bits are kept.
TEST(ApplicationDeathTest, FatalErrorShowsTheSystemTextAndExitsWithMinusOne) {
    EXPECT_EXIT(Application::FatalError(1234), ::testing::ExitedWithCode(255),
                "Torvane engine error: Can not retrieve error message for code: 1234\n");
    EXPECT_EXIT(Application::FatalError(2), ::testing::ExitedWithCode(255),
                "Torvane engine error: No such file or directory\n");
    EXPECT_EXIT(Application::FatalError(platform::kErrorAlreadyExists), ::testing::ExitedWithCode(255),
                "Torvane engine error: File exists\n");
    // A window that SDL cannot open ends the process with SDL's own account of why.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
            platform::test_hooks::ForgetWindowClasses();
            Application app(nullptr);
            app.CreateWindow(u"Test", 320, 200, true, nullptr, nullptr);
        },
        ::testing::ExitedWithCode(255), "Torvane engine error: nosuchdriver not available\n");
}

TEST(Application, DirectXErrorBoxNamesTheResult) {
    std::vector<std::u16string> shown;
    platform::test_hooks::SetMessageBoxObserver(
        [&shown](const std::u16string& caption, const std::u16string& text, platform::BoxIcon icon) {
            EXPECT_EQ(caption, u"Torvane DirectX Subsystem Error");
            EXPECT_EQ(icon, platform::BoxIcon::kError);
            shown.push_back(text);
        });
    torvane::ShowDirectXError(platform::kErrorInputLost, u"Can't read.");
    torvane::ShowDirectXError(0x12345678, u"Odd.");
    // The text is cut to 1023 units, so of 2000 letters 1023 remain and the name in brackets is
    // lost.
    torvane::ShowDirectXError(platform::kErrorFail, std::u16string(2000, u'x').c_str());
    // The observer refers to the local vector and must be gone before the vector is.
    platform::test_hooks::SetMessageBoxObserver({});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], u"Can't read. (DIERR_INPUTLOST)");
    EXPECT_EQ(shown[1], u"Odd. (Unknown)");
    EXPECT_EQ(shown[2], std::u16string(1023, u'x'));
}

TEST(Application, WorkingFolderIsTheProgramsFolder) {
    Application app(nullptr);
    torvane::WString folder;
    app.SetWorkingFolder(&folder);
    const std::u16string path = platform::GetModuleFilePath();
    const std::u16string text(folder.data(), folder.size());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), u'/');
    // Searching backwards from position 0 tests for a prefix. With the next check this pins the
    // folder as the program's direct parent: for /a/b/prog it is /a/b/, and only prog is left.
    EXPECT_EQ(path.rfind(text, 0), 0u);
    EXPECT_EQ(path.find(u'/', text.size()), std::u16string::npos);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The call also changes the process's current folder; getcwd leaves out the final slash, so
    // one is added.
    EXPECT_EQ(platform::Utf8ToUtf16(cwd) + u"/", text);

    torvane::WString line;
    app.GetCommandLine(line);
    EXPECT_GT(line.size(), 0u);
}

TEST(Application, PublishesItselfWhileItLives) {
    EXPECT_EQ(Application::Instance(), nullptr);
    {
        Application app(nullptr);
        EXPECT_EQ(Application::Instance(), &app);
        // The application's own Input is published and withdrawn along with it.
        EXPECT_EQ(torvane::Input::Instance(), &app.GetInput());
    }
    EXPECT_EQ(Application::Instance(), nullptr);
    EXPECT_EQ(torvane::Input::Instance(), nullptr);
}

}  // namespace
