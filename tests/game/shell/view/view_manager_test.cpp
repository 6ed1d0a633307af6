/*
 * Checks the view manager's camera list, its random choice and timing of transitions, its cursors
 * and the full-screen switch. The drawing tests render one-colour scenes through the manager and
 * read the back buffer, so the colour of a pixel tells which camera or picture lies on top. The
 * transition tests seed the random generator right before each StartRandomTransition, because that
 * call draws its choices from the generator. Times and sizes are 16.16 fixed-point numbers, so a
 * raw duration counts 1/65536 of a second.
 */
#include "game/shell/view/view_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "platform/os_test_hooks.h"
#include "game/shell/view/transition_effect1.h"
#include "game/shell/view/transition_effect2.h"
#include "game/shell/view/transition_effect3.h"
#include "tests/game/shell/view/view_fixture.h"

namespace vendrask {
namespace {

using testing::SeedYielding;
using torvane::Camera;
using torvane::Fixed;

constexpr uint32_t kRed = 0xFFE02020;
constexpr uint32_t kGreen = 0xFF20C020;
constexpr uint32_t kBlue = 0xFF2040E0;

class ViewManagerTest : public testing::ViewTest {
protected:
    // Copies the manager's list into a vector so that one comparison covers order, duplicates and
    // length.
    std::vector<Camera*> Listed() const {
        std::vector<Camera*> cameras;
        for (Camera* camera : views_.GetCameras()) cameras.push_back(camera);
        return cameras;
    }
};

TEST(RandomRange, SpansMinToMaxInclusive) {
    struct Case {
        int32_t random;
        double min, max;
        int64_t raw;
    };
    // The fraction is cut to 16 bits before it is multiplied: for a range of 2 this gives 2 x
    // 21626 = 43252, where truncating last would give 43253. The last case has min above max and
    // runs downward from 2, to 131072 - 43252 = 87820.
    const Case cases[] = {
        {0, 0, 1, 0},
        {32767, 0, 1, 65536},
        {32767, -3, 5, 5 << 16},
        {0, -3, 5, -3 << 16},
        // 10813 / 32767 of 65536 is 21626.6: truncated, then times the range.
        {10813, 0, 1, 21626},
        {10813, 0, 2, 43252},
        {10813, 2, 0, 2 * 65536 - 43252},
    };
    for (const Case& c : cases) {
        // Called for its side effect: the generator is left so that RandomRange draws c.random
        // next.
        SeedYielding(c.random);
        EXPECT_EQ(RandomRange(Fixed(c.min), Fixed(c.max)).raw, c.raw)
            << c.random << " " << c.min << " " << c.max;
    }
}

// A plain TEST, because the fixture already holds a view manager of its own. The inner block ends
// the manager's life before the last check.
TEST(ViewManager, PublishesItselfWhileItLives) {
    {
        ViewManager views;
        EXPECT_EQ(ViewManager::Instance(), &views);
    }
    EXPECT_EQ(ViewManager::Instance(), nullptr);
}

TEST_F(ViewManagerTest, DrawListKeepsOrderDuplicatesAndRemovesFirstEntryOnly) {
    Camera* a = SolidScene(kRed);
    Camera* b = SolidScene(kGreen);
    Camera* c = SolidScene(kBlue);
    views_.AddCamera(a);
    // A null camera leaves no entry, so the list can be walked without null checks.
    views_.AddCamera(nullptr);
    views_.AddCamera(b);
    views_.AddCamera(a);
    EXPECT_EQ(Listed(), (std::vector<Camera*>{a, b, a}));
    views_.RemoveCamera(c);
    views_.RemoveCamera(nullptr);
    EXPECT_EQ(Listed(), (std::vector<Camera*>{a, b, a}));
    // One call takes out one entry, so a camera added twice needs two removals; the second `a`
    // keeps its place after `b`.
    views_.RemoveCamera(a);
    EXPECT_EQ(Listed(), (std::vector<Camera*>{b, a}));
}

TEST_F(ViewManagerTest, LaterCamerasDrawOverEarlierOnes) {
    Camera* a = SolidScene(kRed);
    Camera* b = SolidScene(kGreen);
    views_.AddCamera(a);
    views_.AddCamera(b);
    EXPECT_TRUE(views_.Render());
    EXPECT_EQ(At(Frame(), 32, 24), kGreen);
    // With the top camera gone the red one shows again, so its entry had stayed in the list
    // beneath the green one.
    views_.RemoveCamera(b);
    views_.Render();
    EXPECT_EQ(At(Frame(), 32, 24), kRed);
}

TEST_F(ViewManagerTest, RandomChoiceOfTheEffect) {
    // The fraction r of 0 to 1.0 picks: up to 0.33 the columns, up to 0.66 the grid, else strips.
    struct Case {
        int32_t random;  // r = 65536 x random / 32767, truncated
        int kind;
    };
    // The pairs sit on both sides of each limit. 0.33 is about 21626.9 raw: 10813 gives 21626 and
    // stays below, 10814 gives 21628. 0.66 is about 43253.8 raw: 21626 gives 43253, 21627 gives
    // 43255.
    const Case cases[] = {{0, 2}, {10813, 2}, {10814, 3}, {21626, 3}, {21627, 1}, {32767, 1}};
    for (const Case& c : cases) {
        SeedYielding(c.random);
        views_.StartRandomTransition();
        const Transition* transition = views_.GetTransition();
        // A null transition fails all three casts and yields 0, which no case expects.
        const int kind = dynamic_cast<const TransitionEffect1*>(transition)   ? 1
                         : dynamic_cast<const TransitionEffect2*>(transition) ? 2
                         : dynamic_cast<const TransitionEffect3*>(transition) ? 3
                                                                              : 0;
        EXPECT_EQ(kind, c.kind) << c.random;
    }
}

TEST_F(ViewManagerTest, EffectParametersAreTheViewManagersOwn) {
    SeedYielding(0);
    views_.StartRandomTransition();
    const auto* columns = dynamic_cast<const TransitionEffect2*>(views_.GetTransition());
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->GetGroups().size(), 20u);
    EXPECT_EQ(columns->GetGroups()[0][0].rate, Fixed(8));
    // The 20 groups start 1310 raw (about 0.02 s) apart, so the last one starts after 19 delays;
    // at rate 8 it then needs 65536 / 8 = 8192. Together that is 33082 raw, about 0.5 s.
    EXPECT_EQ(columns->GetDuration().raw, 19 * 1310 + 8192);

    SeedYielding(20000);
    views_.StartRandomTransition();
    const auto* grid = dynamic_cast<const TransitionEffect3*>(views_.GetTransition());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetGroups().size(), 40u);
    // Whole-number division: 64 / 10 and 48 / 8 both give pieces of 6 pixels.
    EXPECT_EQ(grid->GetGroups()[0][0].width, Fixed(kWidth / 10));
    EXPECT_EQ(grid->GetGroups()[0][0].height, Fixed(kHeight / 8));
    // 39 delays between 40 groups and a sixth of a second for the last one: 51090 + 10922 = 62012
    // raw, about 0.95 s.
    EXPECT_EQ(grid->GetDuration().raw, 39 * 1310 + 65536 / 6);

    // The strips' orientation and direction come from the next two numbers' parity.
    for (uint32_t first : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // First numbers from 30001 up select the strips. The first Random call skips that number,
        // so the next two are those the effect will draw, orientation before direction.
        const uint32_t seed = SeedYielding(30000 + static_cast<int32_t>(first));
        torvane::Random();
        const bool vertical = torvane::Random() % 2 == 0;
        const bool forward = torvane::Random() % 2 == 0;
        // Winds the generator back, so that StartRandomTransition meets the same three numbers in
        // the same order.
        torvane::SeedRandom(seed);
        views_.StartRandomTransition();
        const auto* strips = dynamic_cast<const TransitionEffect1*>(views_.GetTransition());
        ASSERT_NE(strips, nullptr);
        ASSERT_EQ(strips->GetStrips().size(), 20u);
        const TransitionStrip& strip = strips->GetStrips()[0];
        const Fixed sign = forward ? Fixed(1) : Fixed(-1);
        EXPECT_EQ(strip.directionX, vertical ? Fixed() : sign);
        EXPECT_EQ(strip.directionY, vertical ? sign : Fixed());
        EXPECT_EQ(strip.speed, Fixed(2000));
        const int64_t travel = vertical ? kHeight : kWidth;
        // 19 delays of 3276 raw (about 0.05 s), then the time one strip needs to cross the screen
        // at 2000 pixels a second: 1572 raw for a height of 48, 2097 for a width of 64.
        EXPECT_EQ(strips->GetDuration().raw, 19 * 3276 + (travel << 16) / 2000);
    }
}

TEST_F(ViewManagerTest, NewTransitionReplacesTheRunningOne) {
    EXPECT_TRUE(views_.IsTransitionDone());
    SeedYielding(0);
    views_.StartRandomTransition();
    // 0.4 s is short of the columns' half second, so the second start meets a transition that is
    // still running.
    views_.UpdateTransition(Fixed(0.4));
    EXPECT_FALSE(views_.IsTransitionDone());
    SeedYielding(20000);
    views_.StartRandomTransition();
    const auto* grid = dynamic_cast<const TransitionEffect3*>(views_.GetTransition());
    ASSERT_NE(grid, nullptr);
    // A scale of 1 is the untouched start: the 0.4 s spent on the columns did not carry over to
    // the grid.
    EXPECT_EQ(grid->GetGroups()[0][0].scale, Fixed(1));
    EXPECT_FALSE(views_.IsTransitionDone());
}

TEST_F(ViewManagerTest, TransitionIsDeletedByTheUpdateAfterWhichItIsDone) {
    SeedYielding(0);
    views_.StartRandomTransition();
    const Fixed duration = dynamic_cast<const TransitionEffect2*>(views_.GetTransition())->GetDuration();
    // Stops one raw unit, 1/65536 s, before the end, so the next smallest possible step must be
    // the one that finishes the effect.
    views_.UpdateTransition(duration - Fixed::FromRaw(1));
    ASSERT_NE(views_.GetTransition(), nullptr);
    EXPECT_FALSE(views_.IsTransitionDone());
    views_.UpdateTransition(Fixed::FromRaw(1));
    EXPECT_EQ(views_.GetTransition(), nullptr);
    EXPECT_TRUE(views_.IsTransitionDone());
}

TEST_F(ViewManagerTest, TransitionShowsTheLastFrameOverTheNewScreenUntilItEnds) {
    Camera* old = SolidScene(kRed);
    views_.AddCamera(old);
    // The red frame has to be drawn before a transition starts, since the transition pictures what
    // was rendered last.
    views_.Render();
    views_.RemoveCamera(old);
    views_.AddCamera(SolidScene(kGreen));
    // One number for each effect: 0 gives the columns, 20000 the grid and 30000 the strips.
    for (int32_t random : {0, 20000, 30000}) {
        SeedYielding(random);
        views_.StartRandomTransition();
        views_.Render();
        const std::vector<uint32_t> frame = Frame();
        // Whole-number division leaves 4 columns at a side and, for 20
        // rows, the last 8 rows of this small screen to no piece.
        for (int y = 0; y < 40; ++y)
            for (int x = 4; x < 60; ++x)
                ASSERT_EQ(At(frame, x, y), kRed) << random << " at " << x << ", " << y;
        while (views_.GetTransition()) views_.UpdateTransition(Fixed(0.1));
        views_.Render();
        // Opposite corners are enough here, as the green image fills the screen once no piece
        // covers it.
        EXPECT_EQ(At(Frame(), 0, 0), kGreen);
        EXPECT_EQ(At(Frame(), 63, 47), kGreen);
        // The next transition pictures this green frame; draw the red one again.
        views_.AddCamera(old);
        // Added last, the red camera covers the green one in this frame; it is then removed, so
        // the next round again starts with red pictured and green listed.
        views_.Render();
        views_.RemoveCamera(old);
    }
}

TEST_F(ViewManagerTest, CursorKindsOutsideTheTableKeepTheCurrentCursor) {
    EXPECT_EQ(views_.GetCursor(), nullptr);
    views_.SetCursor(7);
    EXPECT_EQ(views_.GetCursor(), nullptr);
    for (int kind : {0, 1, 2}) {
        views_.SetCursor(kind);
        platform::Cursor* cursor = views_.GetCursor();
        EXPECT_NE(cursor, nullptr) << kind;
        // -1 and 3 are the nearest kinds outside the table of 0 to 2.
        views_.SetCursor(-1);
        views_.SetCursor(3);
        EXPECT_EQ(views_.GetCursor(), cursor) << kind;
    }
}

TEST_F(ViewManagerTest, CursorKindsAreTheArrowAndTheProgramsTwoCursorsShownOverTheWindow) {
    const struct {
        int kind;
        int resource;
    } cases[] = {{1, 105}, {2, 106}, {0, 0}, {2, 106}};
    // Kind 2 comes twice, the second time after the arrow, so going back to an earlier cursor is
    // covered too.
    for (const auto& c : cases) {
        views_.SetCursor(c.kind);
        EXPECT_EQ(platform::test_hooks::CursorResourceOf(views_.GetCursor()), c.resource) << c.kind;
        EXPECT_EQ(platform::test_hooks::ClassCursorOf(application_.GetWindow()), views_.GetCursor()) << c.kind;
        EXPECT_EQ(ShownCursorKind(), c.kind);
    }
}

TEST_F(ViewManagerTest, FullScreenSwitchesTheDeviceMode) {
    torvane::VideoDevice& device = application_.GetVideoDevice();
    ASSERT_TRUE(device.IsWindowed());
    ApplyFullScreen(true);
    EXPECT_FALSE(device.IsWindowed());
    // Returns the device to the windowed mode in which the test began.
    ApplyFullScreen(false);
    EXPECT_TRUE(device.IsWindowed());
}

}  // namespace
}  // namespace vendrask
