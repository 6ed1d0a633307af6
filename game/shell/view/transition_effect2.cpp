/*
 * Pairs an upper and a lower column in each group, so that both halves narrow at once from
 * opposite sides.
 */
#include "game/shell/view/transition_effect2.h"

namespace vendrask {

TransitionEffect2::TransitionEffect2(int count, torvane::Fixed rate, torvane::Fixed delay)
    : CellTransition(rate, delay) {
    const int32_t width = ScreenWidth();
    const int32_t w = count > 0 ? width / count : 0;
    const int32_t h = ScreenHeight() / 2;
    for (int i = 0; i < count; ++i) {
        // With width 800 and count 20, group 1 takes x 40 above and 800 - 2 x 40 = 720 below.
        groups_.push_back({MakeCell(i * w, 0, w, h), MakeCell(width - (i + 1) * w, h, w, h)});
    }
    SetDuration();
}

void TransitionEffect2::Draw() {
    DrawCells(false);
}

}  // namespace vendrask
