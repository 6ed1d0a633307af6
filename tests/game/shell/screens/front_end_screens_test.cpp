#include <gtest/gtest.h>

#include "tests/game/shell/screens/front_end_fixture.h"

namespace vendrask {
namespace {

class FrontEndScreensTest : public testing::FrontEndTest {};

TEST_F(FrontEndScreensTest, FactoryBuildsEachScreenUnderItsOwnIdOnAnEmptyMenuScene) {
    MakeMenu("");
    for (int id :
         {GameInterface::kOptionsScreen, GameInterface::kPlayersScreen, GameInterface::kHighscoreScreen,
          GameInterface::kSplashScreen, GameInterface::kHelpScreen, GameInterface::kTutorialScreen}) {
        ASSERT_TRUE(owner_.ChangeState(id));
        EXPECT_EQ(owner_.GetState()->GetId(), id);
        owner_.ChangeState(GameInterface::kExitScreen);
    }
}

}  // namespace
}  // namespace vendrask
