#pragma once

#include "game/shell/view/cell_transition.h"

namespace vendrask {

// Columns of the upper half vanish from the left, those of the lower half
// from the right, each narrowing about its centre.
class TransitionEffect2 : public CellTransition {
public:
    TransitionEffect2(int count, torvane::Fixed rate, torvane::Fixed delay);
    void Draw() override;
};

}  // namespace vendrask
