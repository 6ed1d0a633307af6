#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/frame_rect.h"

namespace torvane {

class Bitmap;
class XmlElement;

// How an image-sequence cuts its bitmap into frames; used only while loading.
class FrameLayout {
public:
    virtual ~FrameLayout() = default;
    // Requires "Frames".
    virtual bool Load(const XmlElement& element);
    // Appends the frames in image pixels; true when at least one was made.
    // Every frame is at least one pixel wide and high, which also bounds
    // their number by the image's pixel count.
    virtual bool Build(Bitmap& bitmap, std::vector<FrameRect>& frames) const = 0;

    uint32_t GetFrameCount() const { return frame_count_; }

protected:
    uint32_t frame_count_ = 0;
};

// Frames stacked vertically (the default) or side by side.
class FrameStrip : public FrameLayout {
public:
    bool Load(const XmlElement& element) override;
    bool Build(Bitmap& bitmap, std::vector<FrameRect>& frames) const override;

private:
    bool vertical_ = true;
};

// Cells taken row by row from the top; "CellWidth" and "CellHeight" count
// cells across and down, they are not pixel sizes.
class FrameGrid : public FrameLayout {
public:
    bool Load(const XmlElement& element) override;
    bool Build(Bitmap& bitmap, std::vector<FrameRect>& frames) const override;

private:
    uint32_t columns_ = 0;
    uint32_t rows_ = 0;
};

}  // namespace torvane
