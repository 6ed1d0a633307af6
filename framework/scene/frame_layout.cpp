/*
 * Cuts an image into pixel rectangles, either as a strip or as a grid. Load reads the counts from
 * XML and must come before Build, which divides the texture's size by them. Build refuses counts
 * that would give empty frames and otherwise appends to the caller's vector.
 */
#include "framework/scene/frame_layout.h"

#include <algorithm>

#include "engine/video/bitmap.h"
#include "engine/video/texture.h"
#include "framework/loader/xml_values.h"
#include "framework/scene/scene_xml.h"

namespace torvane {

namespace {

struct ImageSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

ImageSize SizeOf(Bitmap& bitmap) {
    // A bitmap without a texture counts as 0 by 0, which both Build methods turn down.
    const Texture* texture = bitmap.GetTexture();
    if (!texture) return {};
    return {texture->Width(), texture->Height()};
}

FrameRect Pixels(uint64_t left, uint64_t top, uint64_t right, uint64_t bottom) {
    return FrameRect(Fixed(static_cast<int64_t>(left)), Fixed(static_cast<int64_t>(top)),
                     Fixed(static_cast<int64_t>(right)), Fixed(static_cast<int64_t>(bottom)));
}

}  // namespace

bool FrameLayout::Load(const XmlElement& element) {
    return ReadCountAttribute(element, SceneKey::Frames, frame_count_);
}

bool FrameStrip::Load(const XmlElement& element) {
    ReadBoolAttribute(element, Key(SceneKey::Vertical), vertical_);
    return FrameLayout::Load(element);
}

bool FrameStrip::Build(Bitmap& bitmap, std::vector<FrameRect>& frames) const {
    const ImageSize size = SizeOf(bitmap);
    const uint32_t side = vertical_ ? size.height : size.width;
    // No frames, or more frames than pixels along the strip, would give
    // frames of zero pixels (or a division by zero).
    if (frame_count_ == 0 || side / frame_count_ == 0) return false;
    // Division rounds down, so leftover pixels at the end belong to no frame: a height of 100 with
    // 3 frames gives a step of 33 and frames 0-33, 33-66 and 66-99.
    const uint64_t step = side / frame_count_;
    frames.reserve(frames.size() + frame_count_);
    for (uint64_t i = 0; i < frame_count_; ++i) {
        frames.push_back(vertical_ ? Pixels(0, i * step, size.width, (i + 1) * step)
                                   : Pixels(i * step, 0, (i + 1) * step, size.height));
    }
    return !frames.empty();
}

// Only the frame count decides the result here; a column or row count left at 0 is turned down
// later by Build.
bool FrameGrid::Load(const XmlElement& element) {
    ReadCountAttribute(element, SceneKey::CellWidth, columns_);
    ReadCountAttribute(element, SceneKey::CellHeight, rows_);
    return FrameLayout::Load(element);
}

bool FrameGrid::Build(Bitmap& bitmap, std::vector<FrameRect>& frames) const {
    const ImageSize size = SizeOf(bitmap);
    // A grid without cell counts, or with more cells than pixels, has no
    // cells of at least one pixel.
    if (columns_ == 0 || rows_ == 0 || frame_count_ == 0) return false;
    const uint64_t cell_width = size.width / columns_;
    const uint64_t cell_height = size.height / rows_;
    if (cell_width == 0 || cell_height == 0) return false;
    // The frame count may ask for fewer cells than the grid has, but never gets more. Widening to
    // 64 bits first keeps the product from wrapping.
    const uint64_t cells = std::min<uint64_t>(frame_count_, uint64_t{columns_} * rows_);
    frames.reserve(frames.size() + cells);
    for (uint64_t n = 0; n < cells; ++n) {
        // With 4 columns and cells of 16 by 16, n = 6 gives column 2 and row 1, so the frame spans
        // 32-48 across and 16-32 down.
        const uint64_t c = n % columns_;
        const uint64_t r = n / columns_;
        frames.push_back(
            Pixels(c * cell_width, r * cell_height, (c + 1) * cell_width, (r + 1) * cell_height));
    }
    return !frames.empty();
}

}  // namespace torvane
