/*
 * Fills a page row by row: Reserve chooses a place and Commit marks it as taken.
 */
#include "engine/font/atlas_cursor.h"

#include <algorithm>

namespace torvane {

AtlasCursor::Fit AtlasCursor::Reserve(uint32_t width, uint32_t height, uint32_t side) {
    if (width > side || height > side) return Fit::TooLarge;
    if (x_ + width >= side) {
        rowTop_ = rowBottom_ + 1;
        x_ = 0;
    }
    return rowTop_ + height >= side ? Fit::NewPage : Fit::CurrentPage;
}

// A 10 by 12 glyph at (0, 0) leaves x_ at 11 and puts the next row at 13.
void AtlasCursor::Commit(uint32_t width, uint32_t height) {
    rowBottom_ = std::max(rowBottom_, rowTop_ + height);
    x_ += width + 1;
}

}  // namespace torvane
