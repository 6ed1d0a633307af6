/*
 * Checks how the screen machine replaces, ends and releases its screens. A test builds a machine
 * on a chosen screen, then drives it through ChangeState or Update, whose result tells whether the
 * screen changed; the fixture's view manager shows what stays behind.
 */
#include "game/shell/screens/game_interface.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/shell/view/menu_view.h"
#include "tests/game/shell/screens/screen_fixture.h"

namespace vendrask {
namespace {

using testing::TestScreens;

class GameInterfaceTest : public testing::ScreenTest {};

TEST_F(GameInterfaceTest, ExitScreenStaysAndEndsTheRun) {
    TestScreens screens(GameInterface::kExitScreen);
    EXPECT_FALSE(screens.IsRunning());
    State<GameInterface>* exit = screens.GetState();
    EXPECT_FALSE(screens.Update(torvane::Fixed(1)));
    EXPECT_EQ(screens.GetState(), exit);
    EXPECT_EQ(exit->GetNext(), GameInterface::kExitScreen);
}

// The old screen is released before the new id is looked up, so a failed change leaves none. The
// first bad id therefore drops the main menu, and the later ones start from a machine that is
// already empty.
TEST_F(GameInterfaceTest, UnknownScreenThrowsAndLeavesNoScreen) {
    AddProfile("Ann");
    TestScreens screens(GameInterface::kMainMenuScreen);
    EXPECT_TRUE(screens.IsRunning());
    for (int id : {-1, 12, 99}) {
        try {
            screens.ChangeState(id);
            ADD_FAILURE() << "no exception for " << id;
        } catch (const char* message) {
            EXPECT_STREQ(message, "GameInterface: Unknown state change");
        }
        EXPECT_EQ(screens.GetState(), nullptr);
        EXPECT_FALSE(screens.IsRunning());
    }
}

TEST_F(GameInterfaceTest, UpdateMovesToTheScreenNamed) {
    AddProfile("Ann");
    TestScreens screens(GameInterface::kMainMenuScreen);
    State<GameInterface>* menu = screens.GetState();
    EXPECT_FALSE(screens.Update(torvane::Fixed(0.25)));
    EXPECT_EQ(screens.GetState(), menu);
    // The quit flag alone changes nothing yet; the next Update asks the screen for its successor
    // and moves.
    screens.SetQuit(true);
    EXPECT_TRUE(screens.Update(torvane::Fixed(0.25)));
    EXPECT_EQ(screens.GetState()->GetId(), GameInterface::kExitScreen);
    EXPECT_FALSE(screens.IsRunning());
}

// Destroyed on a menu screen, the machine lets the screen go before the
// menu view its animation is bound to.
TEST_F(GameInterfaceTest, DestroyedOnAMenuScreenReleasesTheMenuView) {
    AddProfile("Ann");
    {
        TestScreens screens(GameInterface::kMainMenuScreen);
        ASSERT_NE(screens.GetMenuView(), nullptr);
        // A splash still waiting in the queue must not get in the way of destruction.
        screens.GetSplashQueue().PushBack({GameInterface::kMapScreen, u"splash/a.scene"});
        EXPECT_EQ(views_.GetCameras().Count(), 1u);
    }
    EXPECT_EQ(views_.GetCameras().Count(), 0u);
}

}  // namespace
}  // namespace vendrask
