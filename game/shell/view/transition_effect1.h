#pragma once

#include <vector>

#include "game/shell/view/transition.h"
#include "game/shell/view/transition_strip.h"

namespace vendrask {

// The old screen cut into strips that slide off one after another.
class TransitionEffect1 : public Transition {
public:
    // Vertical: columns moving down (up when not forward); otherwise rows
    // moving right (left). Speed in pixels per second, delay in seconds
    // between the starts of two strips.
    TransitionEffect1(bool vertical, bool forward, int count, torvane::Fixed speed, torvane::Fixed delay);
    ~TransitionEffect1() override;

    void Update(torvane::Fixed dt) override;
    void Draw() override;
    bool IsDone() const override { return time_ >= duration_; }

    torvane::Fixed GetDuration() const { return duration_; }
    const std::vector<TransitionStrip>& GetStrips() const { return strips_; }

private:
    torvane::Fixed time_;
    torvane::Fixed duration_;
    std::vector<TransitionStrip> strips_;
    torvane::Fixed delay_;
};

}  // namespace vendrask
