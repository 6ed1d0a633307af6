/*
 * Runs the main window and turns its messages into a queue of events for the game. CreateWindow
 * registers the window class, opens the window and starts the video, sound and input devices on
 * it, so it has to come before the methods that use the window. PumpMessages then dispatches
 * waiting messages to WindowProc, which finds its object through attached_ and appends events that
 * the game later takes from Events(). System calls that must succeed end in FatalError, which does
 * not return.
 */
#include "engine/app/application.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/input_event.h"
#include "platform/audio_output.h"
#include "platform/keys.h"
#include "platform/os_message_box.h"
#include "platform/os_messages.h"
#include "platform/os_mutex.h"
#include "platform/os_process.h"
#include "platform/os_resources.h"
#include "platform/os_text.h"
#include "platform/os_time.h"
#include "platform/os_window.h"

namespace torvane {

namespace {

constexpr char16_t kClassName[] = u"TorvaneWindowClass";
// Without the visible flag, the window appears only through ShowAppWindow or the show flag in
// SetWindowStyle.
constexpr uint32_t kWindowedStyle =
    platform::kStyleCaption | platform::kStyleSysMenu | platform::kStyleMinimizeBox;
constexpr uint32_t kFullScreenStyle =
    platform::kStylePopup | platform::kStyleVisible | platform::kStyleSysMenu;

// Client coordinates as mouse messages carry them, each read as an unsigned 16-bit number.
Fixed PositionX(intptr_t position) {
    // X is the low half and Y the high half: position 0x00C80064 gives X = 100 and Y = 200.
    return Fixed(static_cast<uint32_t>(position) & 0xFFFFu);
}
Fixed PositionY(intptr_t position) {
    return Fixed((static_cast<uint32_t>(position) >> 16) & 0xFFFFu);
}

}  // namespace

Application* Application::instance_ = nullptr;
Application* Application::attached_ = nullptr;

void Application::MutexCloser::operator()(platform::Mutex* mutex) const {
    platform::CloseMutexHandle(mutex);
}

Application::Application(void* instance) : instance_handle_(instance) {
    instance_ = this;
}

Application::~Application() {
    // Cleared only if it still points here, since a later Application would have put its own
    // address in its place.
    if (instance_ == this) instance_ = nullptr;
    // The window outlives this object; it must not reach a destroyed one.
    if (attached_ == this) attached_ = nullptr;
    CloseMutex();
    events_.clear();
}

// The existence of the named mutex marks a running program, not its ownership, so it is released
// at once while the handle stays open until CloseMutex or the destructor. An earlier handle is
// closed first, or this object's own mutex would count as another program.
bool Application::IsAlreadyRunning(const char16_t* name) {
    CloseMutex();
    mutex_.reset(platform::CreateNamedMutex(name != nullptr ? name : u"", true));
    // Read straight after the creation, before another system call can replace the code.
    const uint32_t error = platform::GetLastError();
    // Access denied also means that the mutex exists. This test has to precede the null check,
    // which would treat a missing handle as fatal.
    if (error == platform::kErrorAlreadyExists || error == platform::kErrorAccessDenied) return true;
    if (!mutex_) FatalError(error);
    if (!platform::ReleaseMutex(mutex_.get())) FatalError(platform::GetLastError());
    return false;
}

void Application::CloseMutex() {
    mutex_.reset();
}

void Application::GetExeFolder(WString& out) {
    const std::u16string path = platform::GetModuleFilePath();
    if (path.empty()) FatalError(platform::GetLastError());
    size_t separator = path.find_last_of(u"\\/");
    // A program in the root folder has "/" as its folder.
    if (separator == std::u16string::npos) FatalError(platform::GetLastError());
    // The separator is kept: "/opt/game/run" has its last one at index 9, so ten characters,
    // "/opt/game/", are copied.
    out.Assign(path.data(), static_cast<uint32_t>(separator + 1));
}

void Application::SetWorkingFolder(WString* out) {
    WString folder;
    GetExeFolder(folder);
    if (!platform::SetCurrentFolder(std::u16string_view(folder.data(), folder.size()))) {
        FatalError(platform::GetLastError());
    }
    if (out != nullptr) *out = folder;
}

void Application::GetCommandLine(WString& out) {
    const std::u16string line = platform::GetCommandLineText();
    out.Assign(line.data(), static_cast<uint32_t>(line.size()));
}

void Application::CreateWindow(const char16_t* title, int32_t width, int32_t height, bool windowed,
                               platform::Icon** icon, platform::Cursor** cursor) {
    const int32_t desktopWidth = platform::GetSystemMetric(platform::kMetricScreenWidth);
    const int32_t desktopHeight = platform::GetSystemMetric(platform::kMetricScreenHeight);
    // An equal size is not enough, because the frame and caption need room too: an 800 x 600
    // client on an 800 x 600 desktop opens full screen.
    if (windowed && (desktopWidth <= width || desktopHeight <= height)) windowed = false;

    platform::Cursor* classCursor = cursor != nullptr ? *cursor : platform::LoadSystemArrowCursor();
    const platform::WindowClass windowClass{kClassName, platform::kClassOwnDc, &Application::WindowProc,
                                            icon != nullptr ? *icon : nullptr, classCursor};
    if (!platform::RegisterWindowClass(windowClass)) FatalError(platform::GetLastError());

    const int32_t border = 2 * (platform::GetSystemMetric(platform::kMetricEdgeHeight) +
                                platform::GetSystemMetric(platform::kMetricBorderWidth));
    const int32_t caption = platform::GetSystemMetric(platform::kMetricCaptionHeight);
    // Filled in even for a full-screen start, so that SetWindowStyle(true) has a place to return
    // to. With a 1920 x 1080 desktop, an 800 x 600 client, border 6 and caption 20, it is left
    // 560, top 240, right 1366, bottom 866.
    saved_rect_.left = (desktopWidth - width) / 2;
    saved_rect_.top = (desktopHeight - height) / 2;
    saved_rect_.right = saved_rect_.left + border + width;
    saved_rect_.bottom = saved_rect_.top + caption + border + height;

    const std::u16string_view titleText = title != nullptr ? title : u"";
    if (windowed) {
        // The outer size includes frame and caption so that the client area comes out as width x
        // height. Passing this lets WindowProc learn its object from the creation message.
        window_ = platform::CreateAppWindow(kClassName, titleText, 0, kWindowedStyle, saved_rect_.left,
                                            saved_rect_.top, width + border, height + caption + border, this);
    } else {
        window_ = platform::CreateAppWindow(kClassName, titleText, platform::kExStyleTopmost,
                                            kFullScreenStyle, 0, 0, width, height, this);
    }
    if (window_ == nullptr) FatalError(platform::GetLastError());
    platform::ShowAppWindow(window_, platform::kShowNormal);

    // Each device reports its own failures; the program goes on without it.
    video_.Create(window_, width, height, windowed);
    audio_.Init(window_);
    input_.Create(instance_handle_, window_);
}

// Going full screen stores the current outer rectangle in saved_rect_, and going back restores it.
// The frame-changed flag makes the system apply the new styles to the window's frame.
void Application::SetWindowStyle(bool windowed) {
    constexpr uint32_t kFlags = platform::kPosFrameChanged | platform::kPosShowWindow;
    if (windowed) {
        platform::SetWindowStyles(window_, kWindowedStyle, 0);
        platform::SetWindowPosition(window_, true, saved_rect_.left, saved_rect_.top,
                                    saved_rect_.right - saved_rect_.left,
                                    saved_rect_.bottom - saved_rect_.top, kFlags);
        return;
    }
    platform::GetWindowRect(window_, &saved_rect_);
    platform::Rect client{};
    // Measured before the style changes, while the frame is still there, so the full-screen window
    // keeps the same client size.
    platform::GetClientRect(window_, &client);
    platform::SetWindowStyles(window_, kFullScreenStyle, platform::kExStyleTopmost);
    platform::SetWindowPosition(window_, true, 0, 0, client.right - client.left, client.bottom - client.top,
                                kFlags);
}

// Waits in steps of 10 ms and never sleeps past the timeout by design: with 25 it sleeps twice and
// gives up with 5 left, and with 0 it looks once. After the first message it drains all that are
// waiting without further delay.
bool Application::PumpMessages(uint32_t timeout) {
    platform::Message message;
    // Signed and 64 bits wide, so it holds any timeout.
    int64_t remaining = timeout;
    while (!platform::PeekMessage(&message)) {
        if (remaining < 10) {
            platform::Sleep(0);
            return false;
        }
        platform::Sleep(10);
        remaining -= 10;
    }
    bool dispatched = false;
    do {
        // Quit is taken off the queue but not dispatched, so the result is false when it is the
        // first message found.
        if (message.message == platform::kMsgQuit) break;
        platform::TranslateMessage(message);
        platform::DispatchMessage(message);
        dispatched = true;
    } while (platform::PeekMessage(&message));
    platform::Sleep(0);
    return dispatched;
}

bool Application::SetCursor(platform::Cursor* cursor) {
    platform::SetClassCursor(window_, cursor);
    return true;
}

void Application::GetMousePosition(FixedVector& out) {
    int x = 0;
    int y = 0;
    platform::GetClientCursorPosition(window_, &x, &y);
    out = FixedVector(Fixed(static_cast<int32_t>(x)), Fixed(static_cast<int32_t>(y)));
}

// Static, so it works without an Application object. If the system has no text for the code, the
// box shows the number itself.
void Application::FatalError(uint32_t code) {
    constexpr char16_t kCaption[] = u"Torvane engine error";
    std::u16string text;
    // System texts commonly end in a line break, which would leave an empty line in the box.
    if (platform::GetSystemErrorText(code, &text)) {
        while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
    } else {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "Can not retrieve error message for code: %d",
                      static_cast<int>(code));
        text = platform::Utf8ToUtf16(buffer);
    }
    platform::ShowMessageBox(kCaption, text, platform::BoxIcon::kError);
    platform::ExitProcess(-1);
}

// Cases that break go on to the default handling, while those that return keep the message from
// it. Messages can arrive before the creation message has set attached_ or after the destructor
// has cleared it, hence the null tests.
intptr_t Application::WindowProc(platform::Window* window, uint32_t message, uintptr_t wparam,
                                 intptr_t lparam) {
    Application* app = attached_;
    switch (message) {
        case platform::kMsgCreate:
            // The creation parameter is the Application that called CreateAppWindow; messages from
            // here on reach that object.
            attached_ = reinterpret_cast<Application*>(lparam);
            break;
        case platform::kMsgDestroy:
            // The quit message ends the drain loop in PumpMessages.
            platform::PostQuitMessage(0);
            break;
        case platform::kMsgActivate:
            if (app == nullptr) break;
            // The event is only queued here, so by the time the game reads it, sound and input
            // have already been switched on or off.
            if (wparam != 0) {
                platform::audio::Start();
                app->input_.Acquire();
                app->Queue(std::make_unique<Event>(kEventActivate));
            } else {
                app->Queue(std::make_unique<Event>(kEventDeactivate));
                app->input_.Unacquire();
                platform::audio::Pause();
            }
            break;
        case platform::kMsgPaint:
            if (platform::GetUpdateRect(window)) {
                // Marks the area as painted; otherwise the system would keep sending paint
                // messages.
                platform::ValidateRect(window);
                if (app != nullptr) app->Queue(std::make_unique<Event>(kEventPaint));
            }
            return 0;
        case platform::kMsgClose:
            // Returning 0 without the default handling leaves the window open, so the game decides
            // what a close request does.
            if (app != nullptr) app->Queue(std::make_unique<Event>(kEventClose));
            return 0;
        case platform::kMsgEraseBackground:
            // A nonzero result says the background is already erased, so the system does not paint
            // over the picture.
            return 1;
        // Keys pressed together with Alt arrive as system key messages instead and do not become
        // events.
        case platform::kMsgKeyDown:
        case platform::kMsgKeyUp:
            if (app != nullptr) app->OnKey(message, wparam, lparam);
            return 0;
        case platform::kMsgSysKeyUp:
            // Neither Alt nor Alt+Enter may reach the default handling (the window menu).
            if (wparam == platform::kVkMenu) return 0;
            if (wparam == platform::kVkReturn && (lparam & platform::kKeyAltDown) != 0) return 0;
            break;
        case platform::kMsgMouseMove:
            if (app != nullptr) app->OnMouseMove(wparam, lparam);
            return 0;
        case platform::kMsgLeftButtonDown:
        case platform::kMsgLeftButtonUp:
        case platform::kMsgRightButtonDown:
        case platform::kMsgRightButtonUp:
            if (app != nullptr) app->OnMouseButton(message, wparam, lparam);
            return 0;
        default:
            break;
    }
    return platform::DefWindowProc(window, message, wparam, lparam);
}

// Turns one key message into an InputEvent with the key code, the text it types and the repeat
// flag. A key without a scan code is dropped.
void Application::OnKey(uint32_t message, uintptr_t virtualKey, intptr_t keyData) {
    uint8_t state[256];
    platform::GetKeyboardState(state);
    uint32_t scanCode = platform::MapVirtualKeyToScanCode(static_cast<uint32_t>(virtualKey));
    if (scanCode == 0) return;
    // The top bit tells ToUnicode that the key is being released.
    if (message == platform::kMsgKeyUp) scanCode |= 0x80000000u;
    const bool repeat = (keyData & platform::kKeyWasDown) != 0;
    // Room for the whole text: an input method types many characters with one message.
    char16_t buffer[platform::kMessageTextCapacity] = {};
    const int count = platform::ToUnicode(static_cast<uint32_t>(virtualKey), scanCode, state, buffer,
                                          platform::kMessageTextCapacity, 0);
    WString text;
    // A count of zero or less, as for a dead key, leaves the text empty, but the event is still
    // queued.
    if (count > 0) text.Assign(buffer, static_cast<uint32_t>(count));
    const uint32_t type = message == platform::kMsgKeyUp ? kEventUp : kEventDown;
    Queue(std::make_unique<InputEvent>(type, static_cast<uint32_t>(virtualKey), text, repeat));
}

void Application::OnMouseMove(uintptr_t, intptr_t position) {
    Queue(std::make_unique<Event>(kEventMouseMove, PositionX(position), PositionY(position)));
}

void Application::OnMouseButton(uint32_t message, uintptr_t, intptr_t position) {
    // Two flags cover the four messages: right button up gives down = false and left = false, so
    // kEventUp with kVkRightButton.
    const bool down = message == platform::kMsgLeftButtonDown || message == platform::kMsgRightButtonDown;
    const bool left = message == platform::kMsgLeftButtonDown || message == platform::kMsgLeftButtonUp;
    Queue(std::make_unique<InputEvent>(down ? kEventDown : kEventUp, PositionX(position), PositionY(position),
                                       left ? platform::kVkLeftButton : platform::kVkRightButton, WString(),
                                       false));
}

void Application::Queue(std::unique_ptr<Event> event) {
    // Ownership passes from the unique_ptr to the EventPtr in the queue. Appending at the back
    // keeps arrival order for a reader that takes from the front.
    events_.push_back(EventPtr(event.release()));
}

}  // namespace torvane
