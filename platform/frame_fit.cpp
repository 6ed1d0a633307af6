/*
 * Finds the largest centred rectangle with the frame's proportions inside the output.
 */
#include "platform/frame_fit.h"

#include <algorithm>

namespace platform {

FrameFit FitFrame(int frameWidth, int frameHeight, int outWidth, int outHeight) {
    FrameFit fit{0, 0, outWidth, outHeight};
    if (frameWidth <= 0 || frameHeight <= 0 || outWidth <= 0 || outHeight <= 0 ||
        (frameWidth == outWidth && frameHeight == outHeight)) {
        return fit;
    }
    // The smaller ratio fits both ways: 640x480 in 1920x1080 takes 2.25, giving 1440x1080 at x
    // 240.
    const double scale =
        std::min(static_cast<double>(outWidth) / frameWidth, static_cast<double>(outHeight) / frameHeight);
    fit.width = static_cast<int>(frameWidth * scale);
    fit.height = static_cast<int>(frameHeight * scale);
    fit.x = (outWidth - fit.width) / 2;
    fit.y = (outHeight - fit.height) / 2;
    return fit;
}

}  // namespace platform
