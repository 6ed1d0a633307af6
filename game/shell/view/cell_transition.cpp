/*
 * Shrinks a captured picture of the old screen away cell by cell. Derived constructors fill
 * groups_ through MakeCell and then call SetDuration, which counts those groups. After that Update
 * advances the time and the scales, and DrawCells turns each cell into a scaled sprite.
 */
#include "game/shell/view/cell_transition.h"

#include "engine/core/frame_rect.h"
#include "engine/video/matrix.h"
#include "engine/video/tint.h"
#include "engine/video/video_device.h"

namespace vendrask {

using torvane::Fixed;

namespace {

Fixed WholePixels(Fixed value) {
    // The low 16 bits of raw are the fraction, so the shifts round down: 2.75 becomes 2 and -0.5
    // becomes -1.
    return Fixed::FromRaw(value.raw >> 16 << 16);
}

Fixed HalfFloor(Fixed value) {
    return Fixed::FromRaw((value.raw >> 1) >> 16 << 16);
}

}  // namespace

CellTransition::~CellTransition() {
    groups_.clear();
}

TransitionCell CellTransition::MakeCell(int32_t x, int32_t y, int32_t width, int32_t height) const {
    TransitionCell cell;
    cell.sourceX = Fixed(x);
    cell.sourceY = Fixed(y);
    cell.width = Fixed(width);
    cell.height = Fixed(height);
    cell.centreX = cell.sourceX + cell.width / Fixed(2);
    cell.centreY = cell.sourceY + cell.height / Fixed(2);
    cell.scale = Fixed(1);
    cell.rate = rate_;
    return cell;
}

void CellTransition::SetDuration() {
    // The cast to a signed type comes before the subtraction, so no groups give -1 and not a huge
    // unsigned number. Twenty groups at delay 0.02 and rate 8 last 19 x 0.02 + 1/8 = 0.505
    // seconds.
    const Fixed last = Fixed(static_cast<int64_t>(groups_.size()) - 1);
    duration_ = last * delay_ + Fixed(1) / rate_;
}

void CellTransition::Update(Fixed dt) {
    time_ += dt;
    for (size_t g = 0; g < groups_.size(); ++g) {
        if (time_ < Fixed(static_cast<int64_t>(g)) * delay_) continue;
        for (TransitionCell& cell : groups_[g]) {
            // Taken twice a frame: the cells go at twice their nominal rate.
            cell.scale -= cell.rate * dt;
            cell.scale -= cell.rate * dt;
            // A scale below zero would draw the cell mirrored and growing again.
            if (cell.scale < Fixed()) cell.scale = Fixed();
        }
    }
}

void CellTransition::DrawCells(bool scaleBoth) const {
    torvane::VideoDevice* device = torvane::VideoDevice::Instance();
    if (!device || !picture_) return;
    const torvane::Tint opaque;
    for (const Group& group : groups_) {
        for (const TransitionCell& cell : group) {
            const torvane::FrameRect source(WholePixels(cell.sourceX), WholePixels(cell.sourceY),
                                            WholePixels(cell.sourceX + cell.width),
                                            WholePixels(cell.sourceY + cell.height));
            torvane::Matrix matrix;
            // The cell's middle goes to the origin first, so that scaling works towards the middle
            // and not towards a corner; only then is it moved to its place.
            matrix.Translate(-HalfFloor(cell.width), -HalfFloor(cell.height))
                .Scale(cell.scale, scaleBoth ? cell.scale : Fixed(1))
                .Translate(cell.centreX, cell.centreY);
            device->DrawSprite(picture_.get(), matrix, opaque, source);
        }
    }
}

}  // namespace vendrask
