#pragma once

#include <cstdint>
#include <string_view>

#include "platform/handles.h"

struct SDL_Window;

namespace platform {

// Window messages, by their usual numbers (the window procedure switches on them).
constexpr uint32_t kMsgCreate = 0x0001;
constexpr uint32_t kMsgDestroy = 0x0002;
constexpr uint32_t kMsgActivate = 0x0006;
constexpr uint32_t kMsgPaint = 0x000F;
constexpr uint32_t kMsgClose = 0x0010;
constexpr uint32_t kMsgQuit = 0x0012;
constexpr uint32_t kMsgEraseBackground = 0x0014;
constexpr uint32_t kMsgKeyDown = 0x0100;
constexpr uint32_t kMsgKeyUp = 0x0101;
constexpr uint32_t kMsgSysKeyDown = 0x0104;
constexpr uint32_t kMsgSysKeyUp = 0x0105;
constexpr uint32_t kMsgMouseMove = 0x0200;
constexpr uint32_t kMsgLeftButtonDown = 0x0201;
constexpr uint32_t kMsgLeftButtonUp = 0x0202;
constexpr uint32_t kMsgRightButtonDown = 0x0204;
constexpr uint32_t kMsgRightButtonUp = 0x0205;
constexpr uint32_t kMsgMiddleButtonDown = 0x0207;
constexpr uint32_t kMsgMiddleButtonUp = 0x0208;

// Activation parameter of kMsgActivate.
constexpr uintptr_t kInactive = 0;
constexpr uintptr_t kActive = 1;

// Key data (second parameter of key messages): repeat count in bits 0-15, scan code in 16-23.
constexpr intptr_t kKeyExtended = intptr_t{1} << 24;
constexpr intptr_t kKeyAltDown = intptr_t{1} << 29;
constexpr intptr_t kKeyWasDown = intptr_t{1} << 30;
constexpr intptr_t kKeyReleased = intptr_t{1} << 31;

// Button flags carried in the first parameter of mouse messages.
constexpr uintptr_t kMouseLeft = 0x0001;
constexpr uintptr_t kMouseRight = 0x0002;
constexpr uintptr_t kMouseShift = 0x0004;
constexpr uintptr_t kMouseControl = 0x0008;
constexpr uintptr_t kMouseMiddle = 0x0010;

// Packs client coordinates the way mouse messages carry them: x in the low 16 bits, y above.
constexpr intptr_t PackPosition(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(x & 0xFFFF));
}

using WindowProcedure = intptr_t (*)(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Class styles.
constexpr uint32_t kClassOwnDc = 0x0020;

// Window styles.
constexpr uint32_t kStyleCaption = 0x00C00000;
constexpr uint32_t kStyleSysMenu = 0x00080000;
constexpr uint32_t kStyleMinimizeBox = 0x00020000;
constexpr uint32_t kStyleVisible = 0x10000000;
constexpr uint32_t kStylePopup = 0x80000000;
constexpr uint32_t kExStyleTopmost = 0x00000008;

// Show commands.
constexpr int kShowNormal = 1;

// Position flags.
constexpr uint32_t kPosFrameChanged = 0x0020;
constexpr uint32_t kPosShowWindow = 0x0040;

// Metric indices.
constexpr int kMetricScreenWidth = 0;
constexpr int kMetricScreenHeight = 1;
constexpr int kMetricCaptionHeight = 4;
constexpr int kMetricBorderWidth = 5;
constexpr int kMetricEdgeHeight = 46;

// Last-error code of a second registration of one class name.
constexpr uint32_t kErrorClassAlreadyExists = 1410;

struct Rect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct WindowClass {
    std::u16string_view name;
    uint32_t style;
    WindowProcedure procedure;
    Icon* icon;      // may be null
    Cursor* cursor;  // may be null: no class cursor
};

// Answers the desktop size for the screen metrics, the frame sizes for the others (the same ones
// the layer subtracts from a captioned window's outer size, so the client area is what was asked).
int GetSystemMetric(int index);

// False with kErrorClassAlreadyExists as last error when the name is taken.
bool RegisterWindowClass(const WindowClass& windowClass);

// Creates a window of a registered class with the given outer frame. The procedure receives
// kMsgCreate, with the creation parameter as second parameter, before this returns. Null on failure
// (last error set).
Window* CreateAppWindow(std::u16string_view className, std::u16string_view title, uint32_t exStyle,
                        uint32_t style, int x, int y, int width, int height, void* createParam);
void DestroyAppWindow(Window* window);

bool ShowAppWindow(Window* window, int command);

// Styles take effect at the next SetWindowPosition with kPosFrameChanged.
void SetWindowStyles(Window* window, uint32_t style, uint32_t exStyle);
uint32_t GetWindowStyle(const Window* window);
uint32_t GetWindowExStyle(const Window* window);

// Moves and sizes the outer frame; notTopmost drops the always-on-top state.
bool SetWindowPosition(Window* window, bool notTopmost, int x, int y, int width, int height, uint32_t flags);
bool GetWindowRect(const Window* window, Rect* rect);
bool GetClientRect(const Window* window, Rect* rect);

// The class's cursor, shown over the window.
bool SetClassCursor(Window* window, Cursor* cursor);

// Whether the window is the active (foreground) window.
bool IsWindowActive(const Window* window);

// Cursor position relative to the client area's top left corner.
bool GetClientCursorPosition(const Window* window, int* x, int* y);

// The SDL window behind a window, for the graphics services.
SDL_Window* SdlWindowOf(const Window* window);

}  // namespace platform
