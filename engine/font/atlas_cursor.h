#pragma once

#include <cstdint>

namespace torvane {

// Where the next glyph goes in a square atlas page that is filled row by row,
// with one pixel between glyphs and between rows.
class AtlasCursor {
public:
    enum class Fit {
        CurrentPage,  // the place is (GetX(), GetRowTop())
        NewPage,      // the glyph goes at the top left of a new page
        TooLarge,     // larger than a page: it could only be written outside it
    };

    // Starts a new row when the glyph does not fit on this one, and says
    // whether it needs a new page. Nothing changes for a glyph too large.
    Fit Reserve(uint32_t width, uint32_t height, uint32_t side);
    // After a new page has been made.
    void StartPage() { x_ = rowTop_ = rowBottom_ = 0; }
    // After the glyph has been written at the reserved place.
    void Commit(uint32_t width, uint32_t height);

    uint32_t GetX() const { return x_; }
    uint32_t GetRowTop() const { return rowTop_; }
    uint32_t GetRowBottom() const { return rowBottom_; }

private:
    uint32_t x_ = 0;
    uint32_t rowTop_ = 0;
    uint32_t rowBottom_ = 0;
};

}  // namespace torvane
