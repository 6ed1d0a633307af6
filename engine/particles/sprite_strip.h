#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/fixed_vector.h"

namespace torvane {

class Bitmap;

// The frames of one bitmap stacked vertically, each as wide as the bitmap.
// The bitmap is not owned.
class SpriteStrip {
public:
    // One frame over the whole image.
    explicit SpriteStrip(Bitmap* bitmap);

    // Frame height and origin follow from the bitmap's texture as it is now
    // (0 while it has none).
    void SetFrameCount(uint32_t count);
    void SetCurrentFrame(uint32_t frame) { currentFrame_ = frame; }
    // Draws the current frame with its top-left corner at position; false when
    // there is nothing to draw with.
    bool DrawFrame(const FixedVector& position, Fixed alpha);

    Bitmap* GetBitmap() const { return bitmap_; }
    uint32_t GetFrameCount() const { return frameCount_; }
    uint32_t GetCurrentFrame() const { return currentFrame_; }
    uint32_t GetFrameHeight() const { return frameHeight_; }
    Fixed GetOriginX() const { return originX_; }
    Fixed GetOriginY() const { return originY_; }

private:
    Bitmap* bitmap_;
    uint32_t frameCount_ = 0;
    uint32_t currentFrame_ = 0;
    uint32_t frameHeight_ = 0;
    Fixed originX_, originY_;  // the centre of one frame
};

}  // namespace torvane
