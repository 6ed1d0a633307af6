#pragma once

#include "game/shell/view/cell_transition.h"

namespace vendrask {

// A grid whose cells shrink to their centres, upper rows winding down from
// the top while the lower cells mirror them through the screen's centre.
class TransitionEffect3 : public CellTransition {
public:
    TransitionEffect3(int columns, int rows, torvane::Fixed rate, torvane::Fixed delay);
    void Draw() override;
};

}  // namespace vendrask
