/*
 * Checks how the cursor lays out glyphs in rows on a square page. Filled plays the caller's part:
 * it asks Reserve for a place, starts a page when told to, then commits the size. The table asks
 * for one more glyph and compares both the answer and the position the cursor is left at.
 */
#include "engine/font/atlas_cursor.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Fit = AtlasCursor::Fit;

// Puts glyphs of the given sizes one after another on a fresh page.
AtlasCursor Filled(std::initializer_list<std::pair<uint32_t, uint32_t>> glyphs, uint32_t side) {
    AtlasCursor cursor;
    for (auto [w, h] : glyphs) {
        if (cursor.Reserve(w, h, side) == Fit::NewPage) cursor.StartPage();
        cursor.Commit(w, h);
    }
    return cursor;
}

TEST(AtlasCursor, PlacesGlyphsInRowsWithOnePixelBetween) {
    // Reaching the side counts as passing it: after a glyph 117 wide x is 118, and 118 + 10 = 128
    // wraps. The bottom works alike: 101 + 27 = 128 needs a new page, though the cursor has
    // already moved to row 101. A glyph that is too large leaves the cursor where it was, at 6, 0.
    struct Case {
        const char* name;
        std::initializer_list<std::pair<uint32_t, uint32_t>> before;
        uint32_t width, height;
        Fit fit;
        uint32_t x, rowTop;
    } cases[] = {
        {"first glyph", {}, 10, 12, Fit::CurrentPage, 0, 0},
        {"beside the last", {{10, 12}}, 10, 5, Fit::CurrentPage, 11, 0},
        // 110 + 20 passes 128: a new row under the tallest glyph of the row.
        {"new row", {{109, 14}}, 20, 10, Fit::CurrentPage, 0, 15},
        {"reaching the side also wraps", {{117, 4}}, 10, 4, Fit::CurrentPage, 0, 5},
        {"new page when the row would reach the bottom", {{120, 100}}, 20, 27, Fit::NewPage, 0, 101},
        {"as wide as the page", {}, 128, 128, Fit::NewPage, 0, 1},
        {"larger than a page", {{5, 5}}, 129, 10, Fit::TooLarge, 6, 0},
        {"taller than a page", {{5, 5}}, 10, 129, Fit::TooLarge, 6, 0},
    };
    for (const Case& c : cases) {
        AtlasCursor cursor = Filled(c.before, 128);
        EXPECT_EQ(cursor.Reserve(c.width, c.height, 128), c.fit) << c.name;
        EXPECT_EQ(cursor.GetX(), c.x) << c.name;
        EXPECT_EQ(cursor.GetRowTop(), c.rowTop) << c.name;
    }
}

TEST(AtlasCursor, NewPageStartsAtTheTopLeft) {
    // The second glyph is the one that opens the new page, so x ends at 20 + 1.
    AtlasCursor cursor = Filled({{120, 100}, {20, 27}}, 128);
    EXPECT_EQ(cursor.GetX(), 21u);
    EXPECT_EQ(cursor.GetRowTop(), 0u);
    EXPECT_EQ(cursor.GetRowBottom(), 27u);
}

}  // namespace
}  // namespace torvane
