/*
 * Takes the game-type screen through its ways out: straight to the map without progress, a new
 * game, continuing, closing and quitting. Open builds the machine, the tests press buttons by
 * index, and RunUntilItLeaves supplies the frames the closing animation needs before GetNext names
 * another screen.
 */
#include "game/shell/screens/game_type_state.h"

#include <gtest/gtest.h>

#include "game/shell/view/menu_view.h"
#include "tests/game/shell/screens/screen_fixture.h"
#include "tests/game/shell/shell_data_folder.h"

namespace vendrask {
namespace {

using testing::TestScreens;
using torvane::Fixed;

// The game-type screen entered from a standing main menu, as the play button
// leads there.
class GameTypeTest : public testing::ScreenTest {
protected:
    void Open() {
        screens_ = std::make_unique<TestScreens>(GameInterface::kMainMenuScreen);
        screens_->ChangeState(GameInterface::kGameTypeScreen);
    }
    GameTypeState* Screen() { return static_cast<GameTypeState*>(screens_->GetState()); }
    // By their use below, index 0 starts a new game, 1 continues and 2 closes.
    Button* ButtonAt(size_t index) { return Screen()->GetButtons()[index].get(); }
    // Frames of a quarter second until the screen names another.
    int RunUntilItLeaves() {
        // Twenty frames make five seconds. A screen that never leaves returns its own id, so the
        // caller's check fails instead of the test hanging.
        for (int i = 0; i < 20; ++i) {
            Screen()->Update(Fixed(0.25));
            if (Screen()->GetNext() != GameInterface::kGameTypeScreen) return Screen()->GetNext();
        }
        return GameInterface::kGameTypeScreen;
    }

    std::unique_ptr<TestScreens> screens_;
};

// The sequence starts at 2 so that the final 0 proves a reset to the profile's level rather than
// an untouched default.
TEST_F(GameTypeTest, WithoutProgressPassesStraightToTheMap) {
    AddProfile("Ann", 0);
    sequence_->SetCurrent(2);
    Open();
    EXPECT_FALSE(Screen()->HasProgress());
    Screen()->Update(Fixed(0.25));
    EXPECT_EQ(Screen()->GetScreenAnimation()->GetTime(), Fixed()) << "the screen never shows";
    EXPECT_EQ(Screen()->GetNext(), GameInterface::kMapScreen);
    EXPECT_EQ(sequence_->GetCurrent(), 0);
}

TEST_F(GameTypeTest, NewGameResetsTheProfileKeepingItsName) {
    AddProfile("Ann", 3);
    // This is a copy: the score and bombs count only once SetProfile has stored them.
    Profile profile = profiles_->GetProfile(0);
    profile.Score = 900;
    profile.SuperBomb = 2;
    profiles_->SetProfile(profile, 0);
    Open();
    ASSERT_TRUE(Screen()->HasProgress());
    Screen()->OnPress(ButtonAt(0));
    EXPECT_EQ(sequence_->GetCurrent(), 0);
    const Profile fresh = profiles_->GetProfile(0);
    EXPECT_EQ(testing::Narrow(fresh.Name), "Ann");
    EXPECT_EQ(fresh.Level, 0);
    EXPECT_EQ(fresh.Score, 0);
    EXPECT_EQ(fresh.SuperBomb, 0);
    const std::string saved = data_.Path().string() + "/profiles.xml";
    // A second object loads the file, which shows that the press saved the reset profile and did
    // not just change it in memory.
    Profiles reread(u"profiles.xml");
    ASSERT_TRUE(reread.Load()) << saved;
    EXPECT_EQ(reread.GetProfile(0).Score, 0);
    EXPECT_EQ(testing::Narrow(reread.GetProfile(0).Name), "Ann");
    EXPECT_EQ(RunUntilItLeaves(), GameInterface::kMapScreen);
}

TEST_F(GameTypeTest, ContinueKeepsTheProfileAndPlaysItsLevel) {
    AddProfile("Ann", 3);
    Open();
    Screen()->OnPress(ButtonAt(1));
    EXPECT_EQ(sequence_->GetCurrent(), 3);
    EXPECT_EQ(profiles_->GetProfile(0).Level, 3);
    EXPECT_EQ(RunUntilItLeaves(), GameInterface::kMapScreen);
}

// Close and Escape both return once the screen has run back; only the button
// plays a press.
TEST_F(GameTypeTest, CloseAndEscapeReturnToTheMenuOnceClosed) {
    AddProfile("Ann", 3);
    for (bool escape : {false, true}) {
        Open();
        // The screen is let open for half a second first, so that closing has something to run
        // back.
        Screen()->Update(Fixed(0.5));
        if (escape) {
            dispatcher_.Dispatch(Down(27));
        } else {
            Screen()->OnPress(ButtonAt(2));
        }
        EXPECT_EQ(Screen()->GetMode(), MenuScreenState::kClosing);
        EXPECT_EQ(ButtonAt(2)->IsPressed(), !escape);
        EXPECT_EQ(Screen()->GetNext(), GameInterface::kGameTypeScreen);
        EXPECT_EQ(RunUntilItLeaves(), GameInterface::kMainMenuScreen) << (escape ? "escape" : "close");
        // Without this, the assignment in Open would build the second machine while the first
        // still stood.
        screens_.reset();
    }
}

TEST_F(GameTypeTest, QuitNamesTheExit) {
    AddProfile("Ann", 0);
    Open();
    // No Update follows: GetNext itself looks at the flag, ahead of the map this profile would
    // lead to.
    screens_->SetQuit(true);
    EXPECT_EQ(Screen()->GetNext(), GameInterface::kExitScreen);
}

}  // namespace
}  // namespace vendrask
