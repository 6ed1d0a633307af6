#pragma once

#include <vector>

#include "game/shell/view/transition.h"
#include "game/shell/view/transition_cell.h"

namespace vendrask {

// What the columns and grid transitions share: groups of cells, group g
// starting to shrink at g x delay, each cell drawn scaled about its centre.
class CellTransition : public Transition {
public:
    using Group = std::vector<TransitionCell>;

    ~CellTransition() override;

    void Update(torvane::Fixed dt) override;
    bool IsDone() const override { return time_ >= duration_; }

    torvane::Fixed GetDuration() const { return duration_; }
    const std::vector<Group>& GetGroups() const { return groups_; }

protected:
    CellTransition(torvane::Fixed rate, torvane::Fixed delay) : rate_(rate), delay_(delay) {}

    // A cell of the picture's rectangle, in whole pixels, at full scale.
    TransitionCell MakeCell(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // The last group starts at its delay and shrinks from 1.0 at the rate.
    void SetDuration();
    // Every cell in order; the scale narrows the x axis only, or both.
    void DrawCells(bool scaleBoth) const;

    torvane::Fixed time_;
    torvane::Fixed duration_;
    std::vector<Group> groups_;
    torvane::Fixed rate_;
    torvane::Fixed delay_;
};

}  // namespace vendrask
