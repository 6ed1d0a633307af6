#pragma once

namespace platform {

// Where a frame of the game's size is shown inside a window of another size:
// scaled to fit with its proportions kept, centred. The window's whole area when
// the sizes match or either is empty. Present and the mouse mapping share it so
// that clicks land where the frame is drawn.
struct FrameFit {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

FrameFit FitFrame(int frameWidth, int frameHeight, int outWidth, int outHeight);

}  // namespace platform
