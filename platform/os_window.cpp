#include "platform/os_window.h"

#include "platform/frame_fit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/os_process.h"
#include "platform/os_resources.h"
#include "platform/os_test_hooks.h"
#include "platform/os_text.h"
#include "platform/os_window_internal.h"

namespace platform {

namespace {

// Frame of a fixed-size captioned window: a 3-pixel dialog frame and a 19-pixel caption.
constexpr int kEdge = 2;
constexpr int kBorder = 1;
constexpr int kCaption = 19;

// Owns a copy of the name, because WindowClass carries only a view of the caller's text. Icon and
// cursor are plain pointers that nothing here frees.
struct ClassEntry {
    std::u16string name;
    uint32_t style;
    WindowProcedure procedure;
    Icon* icon;
    Cursor* cursor;
};

// Live for the whole process, like the windows they describe.
std::vector<ClassEntry>& Classes() {
    static auto* classes = new std::vector<ClassEntry>();
    return *classes;
}

// Off by default and switched by the test hook SetFocusOnShow; when on, ShowAppWindow queues the
// focus event itself.
bool& FocusOnShow() {
    static bool focus = false;
    return focus;
}

// Each window has its own allocation, so growing the list moves only the owners and the raw
// pointers handed out stay valid.
std::vector<std::unique_ptr<Window>>& Windows() {
    static auto* windows = new std::vector<std::unique_ptr<Window>>();
    return *windows;
}

// kStyleCaption is two bits. A popup with neither counts as full screen, while the captioned test
// elsewhere wants both, so a style with just one of them is a borderless window.
bool IsFullScreenStyle(uint32_t style) {
    return (style & kStylePopup) != 0 && (style & kStyleCaption) == 0;
}

// Brings the SDL window in line with the styles and the frame.
void ApplyFrame(Window* window) {
    if (IsFullScreenStyle(window->style)) {
        // The client keeps the size the frame asks for, not the desktop's: a 640x480 frame stays
        // 640x480 here, and WindowToClient bridges the difference.
        window->clientWidth = window->frame.right - window->frame.left;
        window->clientHeight = window->frame.bottom - window->frame.top;
        SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    const bool captioned = (window->style & kStyleCaption) == kStyleCaption;
    const int left = captioned ? FrameLeft() : 0;
    const int top = captioned ? FrameTop() : 0;
    // A captioned frame of 646x505 gives a client of 640x480. The lower bound of 1 keeps the size
    // positive when the frame is smaller than its decorations: a width of 4 would otherwise give
    // -2.
    window->clientWidth =
        std::max(1, window->frame.right - window->frame.left - (captioned ? FrameWidthExtra() : 0));
    window->clientHeight =
        std::max(1, window->frame.bottom - window->frame.top - (captioned ? FrameHeightExtra() : 0));
    // Full screen ends first, because SDL ignores border changes on a full-screen window.
    SDL_SetWindowFullscreen(window->sdl, 0);
    SDL_SetWindowBordered(window->sdl, captioned ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(window->sdl, window->clientWidth, window->clientHeight);
    // SDL is given the client corner, not the frame corner: a captioned frame at 100,50 puts the
    // client at 103,72.
    SDL_SetWindowPosition(window->sdl, window->frame.left + left, window->frame.top + top);
}

}  // namespace

bool EnsureVideo() {
    static bool started = false;
    if (started) return true;
    // A close request must stay a request: the game decides when to end.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A failed start leaves the flag unset, so the next call tries again.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    started = true;
    return true;
}

int FrameLeft() {
    return kEdge + kBorder;
}
int FrameTop() {
    return kEdge + kBorder + kCaption;
}
int FrameWidthExtra() {
    return 2 * (kEdge + kBorder);
}
// The border counts twice, the caption once since it sits only on top: 2 * 3 + 19 = 25.
int FrameHeightExtra() {
    return 2 * (kEdge + kBorder) + kCaption;
}

// Converts in place. The point is left untouched when the sizes agree or when one of them is not
// positive, which also avoids dividing by zero.
void WindowToClient(const Window* window, int* x, int* y) {
    int shownWidth = 0;
    int shownHeight = 0;
    SDL_GetWindowSize(window->sdl, &shownWidth, &shownHeight);
    const int width = window->clientWidth;
    const int height = window->clientHeight;
    if (shownWidth <= 0 || shownHeight <= 0 || width <= 0 || height <= 0 ||
        (shownWidth == width && shownHeight == height)) {
        return;
    }
    // With a 640x480 client fitted as 1440x1080 at x 240, window point 960,540 becomes 320,240.
    // Rounding down matters at the left and top edges: x 239 gives -0.44, which must become -1, as
    // cutting it to 0 would place a point on the bar inside the client area.
    const FrameFit fit = FitFrame(width, height, shownWidth, shownHeight);
    if (fit.width <= 0 || fit.height <= 0) return;
    *x = static_cast<int>(std::floor(static_cast<double>(*x - fit.x) * width / fit.width));
    *y = static_cast<int>(std::floor(static_cast<double>(*y - fit.y) * height / fit.height));
}

Window* FindWindowBySdlId(uint32_t id) {
    for (auto& window : Windows()) {
        if (window->sdlId == id) return window.get();
    }
    return nullptr;
}

void ForgetCursor(const Cursor* cursor) {
    for (auto& window : Windows()) {
        if (window->cursor == cursor) window->cursor = nullptr;
    }
    for (ClassEntry& entry : Classes()) {
        if (entry.cursor == cursor) entry.cursor = nullptr;
    }
}

// Answers in creation order and leaves needsPaint set, so a caller that does not clear it gets the
// same window again.
Window* WindowNeedingPaint() {
    for (auto& window : Windows()) {
        if (window->needsPaint) return window.get();
    }
    return nullptr;
}

Window* FirstWindow() {
    return Windows().empty() ? nullptr : Windows().front().get();
}

int GetSystemMetric(int index) {
    switch (index) {
        case kMetricScreenWidth:
        case kMetricScreenHeight: {
            // The screen size can be asked for before a window exists, so video may have to start
            // here; 0 means the size could not be read.
            if (!EnsureVideo()) return 0;
            SDL_DisplayMode mode;
            if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
            return index == kMetricScreenWidth ? mode.w : mode.h;
        }
        case kMetricCaptionHeight:
            return kCaption;
        case kMetricBorderWidth:
            return kBorder;
        case kMetricEdgeHeight:
            return kEdge;
        default:
            return 0;
    }
}

bool RegisterWindowClass(const WindowClass& windowClass) {
    // Names are compared exactly, case included. Refusing duplicates means a lookup in
    // CreateAppWindow can match at most one entry.
    for (const ClassEntry& entry : Classes()) {
        if (entry.name == windowClass.name) {
            SetLastError(kErrorClassAlreadyExists);
            return false;
        }
    }
    Classes().push_back({std::u16string(windowClass.name), windowClass.style, windowClass.procedure,
                         windowClass.icon, windowClass.cursor});
    return true;
}

Window* CreateAppWindow(std::u16string_view className, std::u16string_view title, uint32_t exStyle,
                        uint32_t style, int x, int y, int width, int height, void* createParam) {
    const ClassEntry* entry = nullptr;
    for (const ClassEntry& candidate : Classes()) {
        if (candidate.name == className) entry = &candidate;
    }
    if (entry == nullptr) {
        SetLastError(kErrorClassDoesNotExist);
        return nullptr;
    }
    if (!EnsureVideo()) {
        SetLastErrorFromSdl();
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    window->procedure = entry->procedure;
    window->cursor = entry->cursor;
    // Visible only once shown below, which is where a new window takes the focus.
    window->style = style & ~kStyleVisible;
    window->exStyle = exStyle;
    window->frame = {x, y, x + width, y + height};

    // Created hidden so that the procedure handles kMsgCreate before the window can appear.
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if (exStyle & kExStyleTopmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (IsFullScreenStyle(style)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    const bool captioned = (style & kStyleCaption) == kStyleCaption;
    if (!captioned) flags |= SDL_WINDOW_BORDERLESS;
    const int clientWidth = std::max(1, width - (captioned ? FrameWidthExtra() : 0));
    const int clientHeight = std::max(1, height - (captioned ? FrameHeightExtra() : 0));
    const std::string utf8Title = Utf16ToUtf8(title);
    window->sdl = SDL_CreateWindow(utf8Title.c_str(), x + (captioned ? FrameLeft() : 0),
                                   y + (captioned ? FrameTop() : 0), clientWidth, clientHeight, flags);
    // The window is not in the list yet, so returning here frees it and the procedure hears
    // nothing of it.
    if (window->sdl == nullptr) {
        SetLastErrorFromSdl();
        return nullptr;
    }
    window->sdlId = SDL_GetWindowID(window->sdl);
    window->clientWidth = IsFullScreenStyle(style) ? width : clientWidth;
    window->clientHeight = IsFullScreenStyle(style) ? height : clientHeight;
    if (entry->icon != nullptr) SetWindowIconFromHandle(window->sdl, entry->icon);

    Window* raw = window.get();
    // Listed before the procedure runs, so lookups made while it handles kMsgCreate find the
    // window, and so does the DestroyAppWindow call below.
    Windows().push_back(std::move(window));
    // An answer of -1 refuses the creation. The window then still gets kMsgDestroy, and the error
    // is set afterwards so that nothing done during the destruction replaces it.
    if (raw->procedure(raw, kMsgCreate, 0, reinterpret_cast<intptr_t>(createParam)) == -1) {
        DestroyAppWindow(raw);
        SetLastError(kErrorSystemFailure);
        return nullptr;
    }
    if (style & kStyleVisible) ShowAppWindow(raw, kShowNormal);
    return raw;
}

void DestroyAppWindow(Window* window) {
    auto& windows = Windows();
    auto it =
        std::find_if(windows.begin(), windows.end(), [window](const auto& w) { return w.get() == window; });
    // A pointer that is not in the list, null included, is ignored.
    if (it == windows.end()) return;
    // Sent while the SDL window and the Window object still exist, so the procedure can use both;
    // the erase below frees the object.
    window->procedure(window, kMsgDestroy, 0, 0);
    SDL_DestroyWindow(window->sdl);
    windows.erase(it);
}

// The result is the earlier visibility, not success. Zero hides, and every other command shows the
// window in the same way.
bool ShowAppWindow(Window* window, int command) {
    if (window == nullptr) return false;
    const bool wasVisible = (window->style & kStyleVisible) != 0;
    if (command != 0) {
        window->style |= kStyleVisible;
        SDL_ShowWindow(window->sdl);
        if (window->cursor != nullptr) SDL_SetCursor(SdlCursorOf(window->cursor));
        // Only a change from hidden to shown queues the event; showing a visible window again does
        // not.
        if (!wasVisible && FocusOnShow()) {
            SDL_Event focus{};
            focus.type = SDL_WINDOWEVENT;
            focus.window.windowID = window->sdlId;
            focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            SDL_PushEvent(&focus);
        }
    } else {
        window->style &= ~kStyleVisible;
        SDL_HideWindow(window->sdl);
    }
    return wasVisible;
}

void SetWindowStyles(Window* window, uint32_t style, uint32_t exStyle) {
    if (window == nullptr) return;
    // Replaces the visible bit too without showing or hiding anything, and ShowAppWindow takes its
    // answer from that bit.
    window->style = style;
    window->exStyle = exStyle;
}

uint32_t GetWindowStyle(const Window* window) {
    return window != nullptr ? window->style : 0;
}
uint32_t GetWindowExStyle(const Window* window) {
    return window != nullptr ? window->exStyle : 0;
}

bool SetWindowPosition(Window* window, bool notTopmost, int x, int y, int width, int height, uint32_t flags) {
    if (window == nullptr) return false;
    window->frame = {x, y, x + width, y + height};
    if (notTopmost) {
        window->exStyle &= ~kExStyleTopmost;
        SDL_SetWindowAlwaysOnTop(window->sdl, SDL_FALSE);
    }
    // Every move applies the styles too, so kPosFrameChanged needs no handling of its own.
    ApplyFrame(window);
    // Shown after the frame is applied, so the window appears at its new place and size.
    if (flags & kPosShowWindow) ShowAppWindow(window, kShowNormal);
    return true;
}

// Answers the stored outer frame and does not ask SDL.
bool GetWindowRect(const Window* window, Rect* rect) {
    if (window == nullptr || rect == nullptr) return false;
    *rect = window->frame;
    return true;
}

bool GetClientRect(const Window* window, Rect* rect) {
    if (window == nullptr || rect == nullptr) return false;
    *rect = {0, 0, window->clientWidth, window->clientHeight};
    return true;
}

bool SetClassCursor(Window* window, Cursor* cursor) {
    if (window == nullptr) return false;
    window->cursor = cursor;
    // SDL has one current cursor for the program, so the change shows at once; null leaves the
    // current one in place.
    if (cursor != nullptr) SDL_SetCursor(SdlCursorOf(cursor));
    return true;
}

bool IsWindowActive(const Window* window) {
    return window != nullptr && window->active;
}

bool GetClientCursorPosition(const Window* window, int* x, int* y) {
    if (window == nullptr) return false;
    // While the mouse is inside, the stored position is the answer, with no further mapping.
    if (window->mouseInside) {
        *x = window->mouseX;
        *y = window->mouseY;
        return true;
    }
    // Outside, the position comes from the desktop and may be negative: a cursor at 90,200 with
    // the client at 103,72 gives -13,128 before scaling.
    int globalX = 0;
    int globalY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    int windowX = 0;
    int windowY = 0;
    SDL_GetWindowPosition(window->sdl, &windowX, &windowY);
    *x = globalX - windowX;
    *y = globalY - windowY;
    WindowToClient(window, x, y);
    return true;
}

namespace test_hooks {
void ForgetWindowClasses() {
    std::vector<ClassEntry> forgotten;
    forgotten.swap(Classes());
    // The system arrow a class holds was loaded for it (the application's
    // class takes one when given no cursor) and goes with it; other cursors
    // belong to whoever loaded them.
    for (const ClassEntry& held : forgotten) {
        Cursor* arrow = held.cursor;
        if (!IsSystemArrow(arrow)) continue;
        for (ClassEntry& entry : forgotten) {
            if (entry.cursor == arrow) entry.cursor = nullptr;
        }
        DestroyCursor(arrow);
    }
}
void SetFocusOnShow(bool focus) {
    FocusOnShow() = focus;
}
Cursor* ClassCursorOf(const Window* window) {
    return window != nullptr ? window->cursor : nullptr;
}
}  // namespace test_hooks

SDL_Window* SdlWindowOf(const Window* window) {
    return window != nullptr ? window->sdl : nullptr;
}

}  // namespace platform
