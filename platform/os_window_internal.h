#pragma once

// Window state shared by the window, message and input services of the layer.

#include <cstdint>

#include "platform/os_window.h"

struct SDL_Cursor;

namespace platform {

struct Window {
    SDL_Window* sdl = nullptr;
    uint32_t sdlId = 0;
    WindowProcedure procedure = nullptr;
    Cursor* cursor = nullptr;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    Rect frame{};         // outer frame in screen coordinates, as the styles make it
    int clientWidth = 0;  // client size the frame stands for
    int clientHeight = 0;
    bool needsPaint = false;
    bool active = false;
    bool mouseInside = true;
    int mouseX = 0;  // last position seen over the client area
    int mouseY = 0;
};

// Video and events subsystems, started once for the layer; false when SDL cannot start them.
bool EnsureVideo();

Window* FindWindowBySdlId(uint32_t id);
Window* FirstWindow();  // messages that name no window go to it
Window* WindowNeedingPaint();

// Window points to client pixels. Where the SDL window is not the client size (full screen on a
// larger desktop), the client area is shown scaled to fit and centred, so points map back through
// that fit; points on the bars beside it fall outside the client area.
void WindowToClient(const Window* window, int* x, int* y);

// Frame offsets of a captioned window: client left = frame left + FrameLeft(), and so on.
int FrameLeft();
int FrameTop();
int FrameWidthExtra();
int FrameHeightExtra();

SDL_Cursor* SdlCursorOf(const Cursor* cursor);
bool IsSystemArrow(const Cursor* cursor);
void SetWindowIconFromHandle(SDL_Window* window, const Icon* icon);
// A destroyed cursor stops being any window's or class's cursor.
void ForgetCursor(const Cursor* cursor);

}  // namespace platform
