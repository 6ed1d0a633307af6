/*
 * Builds a grid transition from groups of two cells, one in the upper half and its point mirror in
 * the lower, ordered along a winding path.
 */
#include "game/shell/view/transition_effect3.h"

namespace vendrask {

TransitionEffect3::TransitionEffect3(int columns, int rows, torvane::Fixed rate, torvane::Fixed delay)
    : CellTransition(rate, delay) {
    if (columns > 0 && rows > 0) {
        const int32_t cw = ScreenWidth() / columns;
        const int32_t ch = ScreenHeight() / rows;
        const int half = rows / 2;
        for (int r = 0; r < half; ++r) {
            // Even rows wind right to left, odd rows back.
            for (int k = 0; k < columns; ++k) {
                // With 10 columns row 0 runs from column 9 to 0 and row 1 from 0 to 9, so a row
                // begins under the end of the one above. In 8 rows, group 0 pairs column 9, row 0
                // with column 0, row 7.
                const int c = r % 2 == 0 ? columns - 1 - k : k;
                groups_.push_back({MakeCell(c * cw, r * ch, cw, ch),
                                   MakeCell((columns - 1 - c) * cw, (rows - 1 - r) * ch, cw, ch)});
            }
        }
    }
    SetDuration();
}

void TransitionEffect3::Draw() {
    DrawCells(true);
}

}  // namespace vendrask
