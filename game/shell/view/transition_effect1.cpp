/*
 * Cuts the captured picture into equal strips and slides them off along one axis, each starting
 * one delay after the strip before it. The constructor fixes the cut, the direction and the total
 * duration. Update then moves only x and y, and Draw copies from the unchanged source position to
 * the moved one.
 */
#include "game/shell/view/transition_effect1.h"

#include "engine/video/video_device.h"

namespace vendrask {

using torvane::Fixed;

TransitionEffect1::TransitionEffect1(bool vertical, bool forward, int count, Fixed speed, Fixed delay)
    : delay_(delay) {
    const int32_t width = ScreenWidth();
    const int32_t height = ScreenHeight();
    const Fixed sign = forward ? Fixed(1) : Fixed(-1);
    if (count > 0) {
        strips_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            TransitionStrip strip;
            if (vertical) {
                // Rounding down keeps the strips inside the picture: 1024 pixels in 20 strips give
                // 51 each, and strip 3 starts at 153.
                const int32_t w = width / count;
                strip.sourceX = Fixed(i * w);
                strip.width = Fixed(w);
                strip.height = Fixed(height);
                strip.directionY = sign;
            } else {
                const int32_t h = height / count;
                strip.sourceY = Fixed(i * h);
                strip.width = Fixed(width);
                strip.height = Fixed(h);
                strip.directionX = sign;
            }
            strip.x = strip.sourceX;
            strip.y = strip.sourceY;
            strip.speed = speed;
            strips_.push_back(strip);
        }
    }
    const Fixed travel = vertical ? Fixed(height) : Fixed(width);
    // The last strip waits count - 1 delays and then crosses the screen: 20 strips, delay 0.05,
    // speed 2000 and 600 pixels give 0.95 + 0.3 = 1.25 seconds. The speed must not be zero.
    duration_ = Fixed(count - 1) * delay_ + travel / speed;
}

TransitionEffect1::~TransitionEffect1() {
    strips_.clear();
}

void TransitionEffect1::Update(Fixed dt) {
    time_ += dt;
    for (size_t i = 0; i < strips_.size(); ++i) {
        if (time_ < Fixed(static_cast<int64_t>(i)) * delay_) continue;
        TransitionStrip& strip = strips_[i];
        // One of the two directions stays zero, so a strip keeps to its axis.
        strip.x += (strip.directionX * dt) * strip.speed;
        strip.y += (strip.directionY * dt) * strip.speed;
    }
}

void TransitionEffect1::Draw() {
    torvane::VideoDevice* device = torvane::VideoDevice::Instance();
    if (!device || !picture_) return;
    auto pixels = [](Fixed value) { return static_cast<uint32_t>(value.raw >> 16); };
    for (const TransitionStrip& strip : strips_) {
        device->DrawSpriteAt(strip.x, strip.y, picture_.get(), pixels(strip.sourceX), pixels(strip.sourceY),
                             pixels(strip.width), pixels(strip.height), Fixed(1));
    }
}

}  // namespace vendrask
