/*
 * Checks the three screen transitions both as numbers and as pixels. Constructing a transition
 * takes a picture of the back buffer, so the fixture renders its pattern first; Update then moves
 * or shrinks the pieces, and DrawAlone shows them over a cleared frame to be compared with the
 * saved pattern. Expected values follow from the 64 x 48 screen. Pieces start one delay after
 * another, and a piece whose start falls within an update is given the whole step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/view/transition_effect1.h"
#include "game/shell/view/transition_effect2.h"
#include "game/shell/view/transition_effect3.h"
#include "platform/graphics_test_hooks.h"
#include "tests/game/shell/view/view_fixture.h"

namespace vendrask {
namespace {

using torvane::Fixed;

// What a pixel of the cleared frame reads as wherever no piece covers it.
constexpr uint32_t kBlack = 0xFF000000;

// The pattern on the screen, pictured by the transition, then the transition
// alone drawn over a cleared frame.
class TransitionTest : public testing::ViewTest {
protected:
    TransitionTest() {
        views_.AddCamera(PatternScene());
        // This must come before any test constructs a transition, so that the picture and old_
        // hold the same pattern.
        views_.Render();
        old_ = Frame();
    }
    std::vector<uint32_t> DrawAlone(Transition& transition) {
        torvane::VideoDevice& device = application_.GetVideoDevice();
        // Clearing first ensures that pattern pixels in the result come from the transition and
        // not from the earlier render.
        device.BeginFrame(true);
        transition.Draw();
        device.Flush();
        return Frame();
    }
    uint32_t Old(int x, int y) const { return At(old_, x, y); }

    std::vector<uint32_t> old_;
};

TEST_F(TransitionTest, StripsAreCutAlongTheirOrientation) {
    struct Case {
        bool vertical, forward;
        Fixed width, height, lastX, lastY, directionX, directionY;
        int64_t travel;
    };
    // Four strips of a 64 x 48 screen are 16 wide when vertical and 12 high when not, so the last
    // one begins at 3 * 16 = 48 or 3 * 12 = 36. Travel is the screen's size along the direction of
    // movement.
    const Case cases[] = {
        {true, true, 16, 48, 48, 0, 0, 1, 48},
        {true, false, 16, 48, 48, 0, 0, -1, 48},
        {false, true, 64, 12, 0, 36, 1, 0, 64},
        {false, false, 64, 12, 0, 36, -1, 0, 64},
    };
    for (const Case& c : cases) {
        TransitionEffect1 strips(c.vertical, c.forward, 4, Fixed(32), Fixed(0.25));
        ASSERT_EQ(strips.GetStrips().size(), 4u);
        const TransitionStrip& last = strips.GetStrips()[3];
        EXPECT_EQ(last.sourceX, c.lastX);
        EXPECT_EQ(last.sourceY, c.lastY);
        EXPECT_EQ(last.x, c.lastX);
        EXPECT_EQ(last.y, c.lastY);
        EXPECT_EQ(last.width, c.width);
        EXPECT_EQ(last.height, c.height);
        EXPECT_EQ(last.directionX, c.directionX);
        EXPECT_EQ(last.directionY, c.directionY);
        // The last strip waits three delays and then crosses the screen: 0.75 + 48 / 32 = 2.25 s
        // for columns, 0.75 + 64 / 32 = 2.75 s for rows.
        EXPECT_EQ(strips.GetDuration(), Fixed(0.75) + Fixed(c.travel) / Fixed(32));
    }
}

TEST_F(TransitionTest, StripIStartsOnceITimesTheDelayHasPassed) {
    TransitionEffect1 strips(true, true, 20, Fixed(2000), Fixed::FromRaw(3276));
    // The smallest possible step. At speed 2000 it still moves a started strip by a raw 2000, so
    // any start is visible.
    strips.Update(Fixed::FromRaw(1));
    EXPECT_GT(strips.GetStrips()[0].y, Fixed());
    EXPECT_EQ(strips.GetStrips()[1].y, Fixed());
    // Brings the total to 19 * 3276 - 1, one raw unit short of the last strip's start. The next
    // step lands exactly on it, and the strip must already move.
    strips.Update(Fixed::FromRaw(19 * 3276 - 2));
    EXPECT_EQ(strips.GetStrips()[19].y, Fixed());
    EXPECT_GT(strips.GetStrips()[18].y, Fixed());
    strips.Update(Fixed::FromRaw(1));
    EXPECT_GT(strips.GetStrips()[19].y, Fixed());
    EXPECT_FALSE(strips.IsDone());
}

TEST_F(TransitionTest, StripsSlideThePictureOff) {
    // Rows of 12 pixels moving right at 64 px/s, a quarter second apart.
    TransitionEffect1 strips(false, true, 4, Fixed(64), Fixed(0.25));
    std::vector<uint32_t> frame = DrawAlone(strips);
    EXPECT_EQ(frame, old_);
    strips.Update(Fixed(0.25));  // rows 0 and 1 have started: both moved 16 px
    frame = DrawAlone(strips);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Rows from 24 down belong to strips 2 and 3, which have not started. Above them the
            // picture is shifted by 16, so x = 20 shows old x = 4 and the first 16 pixels are
            // bare.
            const uint32_t expected = y >= 24 ? Old(x, y) : x < 16 ? kBlack : Old(x - 16, y);
            ASSERT_EQ(At(frame, x, y), expected) << x << ", " << y;
        }
    }
    // The total of 2.25 s is past the duration of 0.75 + 64 / 64 = 1.75 s.
    strips.Update(Fixed(2));
    EXPECT_TRUE(strips.IsDone());
}

TEST_F(TransitionTest, ColumnsOfTheHalvesGoFromOppositeSides) {
    TransitionEffect2 columns(4, Fixed(1), Fixed(0.25));
    ASSERT_EQ(columns.GetGroups().size(), 4u);
    struct Case {
        size_t group, cell;
        int sx, sy;
        double cx, cy;
    };
    // Each group pairs column g of the upper half with column 3 - g of the lower half. Group 0
    // therefore has its cells at x = 0 and x = 48, and each centre lies (8, 12) from the cell's
    // corner.
    const Case cases[] = {
        {0, 0, 0, 0, 8, 12},
        {0, 1, 48, 24, 56, 36},
        {3, 0, 48, 0, 56, 12},
        {3, 1, 0, 24, 8, 36},
    };
    for (const Case& c : cases) {
        const TransitionCell& cell = columns.GetGroups()[c.group][c.cell];
        EXPECT_EQ(cell.sourceX, Fixed(c.sx));
        EXPECT_EQ(cell.sourceY, Fixed(c.sy));
        EXPECT_EQ(cell.width, Fixed(16));
        EXPECT_EQ(cell.height, Fixed(24));
        EXPECT_EQ(cell.centreX, Fixed(c.cx));
        EXPECT_EQ(cell.centreY, Fixed(c.cy));
        EXPECT_EQ(cell.scale, Fixed(1));
    }
    EXPECT_EQ(columns.GetDuration(), Fixed(0.75) + Fixed(1));
}

TEST_F(TransitionTest, GridWindsFromTheTopWhileTheLowerCellsMirrorIt) {
    TransitionEffect3 grid(4, 4, Fixed(6), Fixed(0.25));
    ASSERT_EQ(grid.GetGroups().size(), 8u);
    // Source corners of each group's upper and lower cell, 16 x 12 each.
    const int expected[8][4] = {
        {48, 0, 0, 36},  {32, 0, 16, 36},  {16, 0, 32, 36},  {0, 0, 48, 36},
        {0, 12, 48, 24}, {16, 12, 32, 24}, {32, 12, 16, 24}, {48, 12, 0, 24},
    };
    for (size_t g = 0; g < 8; ++g) {
        const TransitionCell& upper = grid.GetGroups()[g][0];
        const TransitionCell& lower = grid.GetGroups()[g][1];
        EXPECT_EQ(upper.sourceX, Fixed(expected[g][0])) << g;
        EXPECT_EQ(upper.sourceY, Fixed(expected[g][1])) << g;
        EXPECT_EQ(lower.sourceX, Fixed(expected[g][2])) << g;
        EXPECT_EQ(lower.sourceY, Fixed(expected[g][3])) << g;
        EXPECT_EQ(upper.centreX, upper.sourceX + Fixed(8));
        EXPECT_EQ(lower.centreY, lower.sourceY + Fixed(6));
    }
    // Eight groups mean seven delays before the last one starts.
    EXPECT_EQ(grid.GetDuration(), Fixed(7 * 0.25) + Fixed(1) / Fixed(6));
}

TEST_F(TransitionTest, StartedCellsLoseTwiceTheirRateAndStopAtZero) {
    TransitionEffect3 grid(2, 2, Fixed(1), Fixed(0.5));
    auto scale = [&](size_t g) { return grid.GetGroups()[g][0].scale; };
    grid.Update(Fixed(0.25));
    // A step of 0.25 s at rate 1 takes off 2 * 0.25 = 0.5. Group 1 starts at 0.5 s and is still
    // whole.
    EXPECT_EQ(scale(0), Fixed(0.5));
    EXPECT_EQ(scale(1), Fixed(1));
    grid.Update(Fixed(0.25));
    EXPECT_EQ(scale(0), Fixed(0));
    EXPECT_EQ(scale(1), Fixed(0.5));
    grid.Update(Fixed(0.25));
    // Another 0.5 would make this -0.5 without the stop at zero.
    EXPECT_EQ(scale(0), Fixed(0));
    EXPECT_EQ(grid.GetGroups()[1][1].scale, Fixed(0));
    // All cells are already gone at 0.75 s, but the duration counts a full 1 / rate after the last
    // start, so the end comes at 1.5 s.
    EXPECT_FALSE(grid.IsDone());  // 0.5 + 1.0 s
    grid.Update(Fixed(0.75));
    EXPECT_TRUE(grid.IsDone());
}

TEST_F(TransitionTest, GridCellsShrinkToTheirCentres) {
    // Two by two: group 0 is the upper right and the lower left cell.
    TransitionEffect3 grid(2, 2, Fixed(1), Fixed(10));
    EXPECT_EQ(DrawAlone(grid), old_);
    grid.Update(Fixed(0.25));  // group 0 at half size
    const std::vector<uint32_t> frame = DrawAlone(grid);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // True for the upper right (both sides true) and the lower left (both false).
            const bool groupZero = (x >= 32) == (y < 24);
            if (!groupZero) {
                ASSERT_EQ(At(frame, x, y), Old(x, y)) << x << ", " << y;
                continue;
            }
            // The cell's middle half in both directions stays covered.
            const int cx = x >= 32 ? 48 : 16;
            const int cy = y < 24 ? 12 : 36;
            // A 32 x 24 cell at half size is 16 x 12, which is 8 and 6 pixels either side of its
            // centre.
            const bool inside = x >= cx - 8 && x < cx + 8 && y >= cy - 6 && y < cy + 6;
            if (inside) {
                // Only coverage is tested here, since a shrunken picture need not keep the
                // pattern's exact pixels.
                ASSERT_NE(At(frame, x, y), kBlack) << x << ", " << y;
            } else {
                ASSERT_EQ(At(frame, x, y), kBlack) << x << ", " << y;
            }
        }
    }
}

TEST_F(TransitionTest, ColumnsNarrowSidewaysAndVanishAtZero) {
    TransitionEffect2 columns(4, Fixed(1), Fixed(10));
    columns.Update(Fixed(0.25));  // group 0 at half width
    std::vector<uint32_t> frame = DrawAlone(columns);
    // The first and last rows of both halves: if the columns also shrank in height, these rows
    // would turn black.
    for (int y : {0, 23, 24, 47}) {
        const int cx = y < 24 ? 8 : 56;
        for (int x = cx - 8; x < cx + 8; ++x) {
            // Half of a 16-pixel column leaves 4 pixels on each side of the centre.
            const bool inside = x >= cx - 4 && x < cx + 4;
            EXPECT_EQ(At(frame, x, y) != kBlack, inside) << x << ", " << y;
        }
        // x = 32 lies in group 2 above and group 1 below, and neither has started.
        EXPECT_EQ(At(frame, 32, y), Old(32, y));
    }
    columns.Update(Fixed(0.25));
    frame = DrawAlone(columns);
    EXPECT_EQ(At(frame, 8, 12), kBlack);
    EXPECT_EQ(At(frame, 56, 36), kBlack);
}

TEST_F(TransitionTest, NoPictureDrawsNothing) {
    // The failure is set only around the constructor, where the picture is taken. It is cleared at
    // once so that later device calls work normally.
    platform::gfx::TestHooks::Get().Fail(platform::gfx::Call::GetBackBuffer, platform::kErrorFail);
    TransitionEffect1 strips(true, true, 4, Fixed(32), Fixed(0.25));
    platform::gfx::TestHooks::Clear();
    EXPECT_EQ(strips.GetPicture(), nullptr);
    const std::vector<uint32_t> frame = DrawAlone(strips);
    EXPECT_EQ(At(frame, 10, 10), kBlack);
    // Updating without a picture must also go through without a crash.
    strips.Update(Fixed(0.1));
}

}  // namespace
}  // namespace vendrask
