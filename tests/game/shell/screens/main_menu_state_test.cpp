/*
 * Runs the main menu through a screen machine opened directly on it and checks its opening, its
 * buttons, the rank line and the ways out. Tests prepare profiles, sequence and scene files, call
 * Open, then drive time either through the machine or through the state alone. Updating the
 * machine lets it follow GetNext and may replace the state; updating the state only shows which
 * screen it names. The menu's animation lasts one second and runs backwards on closing.
 */
#include "game/shell/screens/main_menu_state.h"

#include <gtest/gtest.h>

#include "game/shell/view/menu_view.h"
#include "tests/game/shell/screens/screen_fixture.h"
#include "tests/game/shell/shell_data_folder.h"

namespace vendrask {
namespace {

using testing::TestScreens;
using testing::Wide;
using torvane::Fixed;

class MainMenuTest : public testing::ScreenTest {
protected:
    // The cast is unchecked, so this holds only while the main menu is the machine's current
    // screen and after Open.
    MainMenuState* Menu() { return static_cast<MainMenuState*>(screens_->GetState()); }
    // The new machine is built before the assignment destroys the old one. Tests that open a
    // second time reset screens_ first, so that the two do not overlap.
    void Open() { screens_ = std::make_unique<TestScreens>(GameInterface::kMainMenuScreen); }
    // Runs frames of dt until the animation has run its second.
    void RunSecond() {
        // Four steps of 0.25 add up to exactly one second, which takes the menu from opening to
        // idle.
        for (int i = 0; i < 4; ++i) screens_->Update(Fixed(0.25));
    }

    std::unique_ptr<TestScreens> screens_;
};

TEST_F(MainMenuTest, FirstVisitBuildsTheViewAndOpens) {
    AddProfile("Ann");
    // Any value but 0 would do: it makes the reset of the sequence visible.
    sequence_->SetCurrent(2);
    Open();
    EXPECT_EQ(sequence_->GetCurrent(), 0);
    ASSERT_NE(screens_->GetMenuView(), nullptr);
    EXPECT_EQ(views_.GetCameras().Count(), 1u);
    EXPECT_NE(views_.GetTransition(), nullptr);
    EXPECT_EQ(testing::Narrow(sound_->GetMusicName()), "music/menu.ogg");
    EXPECT_EQ(Menu()->GetMode(), MenuScreenState::kOpening);
    EXPECT_EQ(Menu()->GetScreenAnimation()->GetTime(), Fixed());
    // The mode changes when the animation reaches its end: 0.5 is still opening, 0.5 + 0.5 = 1 is
    // idle.
    screens_->Update(Fixed(0.5));
    EXPECT_EQ(Menu()->GetMode(), MenuScreenState::kOpening);
    screens_->Update(Fixed(0.5));
    EXPECT_EQ(Menu()->GetMode(), MenuScreenState::kIdle);
    EXPECT_EQ(Menu()->GetNext(), GameInterface::kMainMenuScreen);
}

TEST_F(MainMenuTest, ReturnFromAMenuScreenStandsAtOnce) {
    AddProfile("Ann");
    Open();
    // Takes the first visit's transition far past its end before its pointer is noted, so that one
    // started by the return would show as a change.
    views_.UpdateTransition(Fixed(100));
    // Different from the menu's own music, so starting that again on return would be noticed.
    sound_->PlayMusic(u"music/other.ogg");
    screens_->ChangeState(GameInterface::kExitScreen);
    MenuView* view = screens_->GetMenuView();
    const auto* transition = views_.GetTransition();
    screens_->ChangeState(GameInterface::kMainMenuScreen);
    EXPECT_EQ(screens_->GetMenuView(), view);
    EXPECT_EQ(views_.GetTransition(), transition);
    EXPECT_EQ(testing::Narrow(sound_->GetMusicName()), "music/other.ogg");
    EXPECT_EQ(Menu()->GetMode(), MenuScreenState::kIdle);
    // The animation is placed at its end, 1, instead of playing again from 0.
    EXPECT_EQ(Menu()->GetScreenAnimation()->GetTime(), Fixed(1));
}

TEST_F(MainMenuTest, WithoutProfilesGoesToThePlayersOnceOpen) {
    Open();
    // Updates the state and not the machine, which would follow GetNext and replace the state
    // while the test still looks at it.
    Menu()->Update(Fixed(0.5));
    EXPECT_EQ(Menu()->GetNext(), GameInterface::kMainMenuScreen);
    Menu()->Update(Fixed(0.5));
    EXPECT_EQ(Menu()->GetNext(), GameInterface::kPlayersScreen);
}

TEST_F(MainMenuTest, RankLineShowsTheActivePlayer) {
    AddProfile("Ann");
    // This is a copy; the score counts only once SetProfile has written it back. It is done before
    // Open so that the menu is built with it.
    Profile profile = profiles_->GetProfile(0);
    profile.Score = 700;
    profiles_->SetProfile(profile, 0);
    Open();
    torvane::Node* root = screens_->GetMenuView()->GetRoot();
    for (const char* node : {"rank_text_2", "rank_text_2_shadow"}) EXPECT_EQ(StringOf(root, node), "Captain");
    for (const char* node : {"rank_text_3", "rank_text_3_shadow"}) EXPECT_EQ(StringOf(root, node), "Ann");
    EXPECT_EQ(StringOf(root, "rank_picture", "Source"), "rank/c.png");
}

TEST_F(MainMenuTest, RankLineKeepsTheSceneWithoutAnActivePlayer) {
    Open();
    torvane::Node* root = screens_->GetMenuView()->GetRoot();
    // These are the texts and the picture the scene itself carries, left alone when there is no
    // one to show.
    EXPECT_EQ(StringOf(root, "rank_text_2"), "rank");
    EXPECT_EQ(StringOf(root, "rank_text_3"), "name");
    EXPECT_EQ(StringOf(root, "rank_picture", "Source"), "rank/p.png");
}

TEST_F(MainMenuTest, ButtonsNameTheirScreensAtOnce) {
    // Indexed like GetButtons. The -1 marks button 5, the exit, which names no screen at once and
    // has its own test; buttons 1 and 6 both lead to the players.
    const int expected[] = {GameInterface::kGameTypeScreen, GameInterface::kPlayersScreen,
                            GameInterface::kOptionsScreen,  GameInterface::kHighscoreScreen,
                            GameInterface::kHelpScreen,     -1,
                            GameInterface::kPlayersScreen};
    AddProfile("Ann");
    for (size_t i = 0; i < 7; ++i) {
        if (expected[i] < 0) continue;
        Open();
        ASSERT_EQ(Menu()->GetButtons().size(), 7u);
        Menu()->OnPress(Menu()->GetButtons()[i].get());
        EXPECT_EQ(Menu()->GetNext(), expected[i]) << "button " << i;
        // The press was taken although the opening had not finished, and the menu does not close
        // first.
        EXPECT_EQ(Menu()->GetMode(), MenuScreenState::kOpening) << "button " << i;
        screens_.reset();
    }
}

TEST_F(MainMenuTest, ExitFadesTheMusicAndWaitsForTheMenuToClose) {
    AddProfile("Ann");
    Open();
    RunSecond();
    Menu()->OnPress(Menu()->GetButtons()[5].get());
    EXPECT_EQ(Menu()->GetMode(), MenuScreenState::kClosing);
    // The music is let go at the press, not when the menu has closed.
    EXPECT_EQ(sound_->GetMusicName().size(), 0u);
    screens_->Update(Fixed(0.5));
    // Closing runs the same animation back from 1, so half a second leaves 0.5, and the machine
    // stops only at 0.
    EXPECT_EQ(Menu()->GetScreenAnimation()->GetTime(), Fixed(0.5));
    EXPECT_TRUE(screens_->IsRunning());
    screens_->Update(Fixed(0.5));
    EXPECT_FALSE(screens_->IsRunning());
}

TEST_F(MainMenuTest, EscapeExitsOnlyWithoutTheExitButton) {
    AddProfile("Ann");
    Open();
    RunSecond();
    dispatcher_.Dispatch(Down(27));
    EXPECT_EQ(Menu()->GetMode(), MenuScreenState::kIdle) << "the exit button is the way out";
    EXPECT_EQ(Menu()->GetNext(), GameInterface::kMainMenuScreen);
    screens_.reset();

    // This scene has no exit button, so Escape has to take its place. It is written before Open
    // because the view is built from it there.
    data_.Write("menu/menu.scene", R"(<Scene><Camera Name="camera"/><Node Name="main_play"/></Scene>)");
    Open();
    RunSecond();
    dispatcher_.Dispatch(Down('A'));
    EXPECT_EQ(Menu()->GetMode(), MenuScreenState::kIdle);
    dispatcher_.Dispatch(Down(27));
    EXPECT_EQ(Menu()->GetMode(), MenuScreenState::kClosing);
    EXPECT_EQ(sound_->GetMusicName().size(), 0u);
    screens_->Update(Fixed(0.5));
    EXPECT_TRUE(screens_->IsRunning()) << "waits for the menu to close";
    screens_->Update(Fixed(0.5));
    EXPECT_FALSE(screens_->IsRunning());
}

TEST_F(MainMenuTest, QuitNamesTheExitFromAnyMode) {
    AddProfile("Ann");
    Open();
    // The menu is still opening here, yet quit is answered without waiting for any animation.
    screens_->SetQuit(true);
    EXPECT_EQ(Menu()->GetNext(), GameInterface::kExitScreen);
}

}  // namespace
}  // namespace vendrask
