/*
 * Opens the map screen on a chosen level, coming either from the menus or from elsewhere, and
 * checks its label, story, buttons, arrow and Escape key. Level numbers start at 0, and level 0
 * alone of those tried here has a story, which must be put away before the location's animation
 * runs. Where the player came from matters too, since it decides about the tutorial. Open ends the
 * screen transition, as the story stands still while one runs.
 */
#include "game/shell/screens/map_state.h"

#include <gtest/gtest.h>

#include "game/shell/view/menu_view.h"
#include "tests/game/shell/screens/screen_fixture.h"
#include "tests/game/shell/shell_data_folder.h"
#include "tests/game/shell/widgets/widget_fixture.h"

namespace vendrask {
namespace {

using testing::TestScreens;
using torvane::Fixed;

// Map scenes of both map kinds: the buttons, the label and each location's
// arrow, a 10 x 8 image at (10, 5), its box reaching from (5, 1) to (15, 9).
class MapTest : public testing::ScreenTest {
protected:
    // Both scenes have the same layout, so a test can use either location with the same
    // coordinates. Tests that need a scene with fewer buttons overwrite the file before calling
    // Open.
    MapTest() {
        data_.Write("map/arrow.png", torvane::testing::SolidPng(10, 8, 0xFF00FF00));
        for (const char* kind : {"hill", "lake"}) {
            data_.Write(std::string("map/") + kind + ".scene", R"(<Scene><Camera Name="camera"/>
  <Node Name="map_start"/><Node Name="map_menu"/><Node Name="map_continue"/>
  <Text Name="location_level" String="label"><Font>main.ttf</Font></Text>
  <Text Name="location_level_shadow" String="label"><Font>main.ttf</Font></Text>
  <Image Name="arrow_stat_01" Xpos="10" Ypos="5"><Source>map/arrow.png</Source></Image>
  <Image Name="arrow_stat_02" Xpos="10" Ypos="5"><Source>map/arrow.png</Source></Image>
</Scene>)");
        }
        // The animations all last one second, so the times expected in the tests are plain sums of
        // the update steps.
        data_.Write("map/animation/history.anim", testing::LinearAnimation("Xpos", 0, 10, 1, "map_continue"));
        data_.Write("map/animation/hill_loc.anim", testing::LinearAnimation("Xpos", 0, 10, 1, "map_menu"));
        data_.Write("map/animation/lake_loc.anim", testing::LinearAnimation("Xpos", 0, 10, 1, "map_menu"));
        AddProfile("Ann", 0);
    }
    // From the menus (a menu view held) or from a splash.
    void Open(int level, bool fromMenu) {
        // Starting on the main menu leaves a menu view in the machine, and the map takes that as
        // the sign that it was entered from the menus. The exit screen leaves none.
        screens_ = std::make_unique<TestScreens>(fromMenu ? GameInterface::kMainMenuScreen
                                                          : GameInterface::kExitScreen);
        // After the main menu, which puts the sequence back to its start.
        sequence_->SetCurrent(level);
        screens_->ChangeState(GameInterface::kMapScreen);
        // Far longer than a transition needs, so tests begin with a map that moves. The test of
        // the transition starts one again itself.
        views_.UpdateTransition(Fixed(100));
    }
    // Valid only while the map is the current screen; after a ChangeState the pointer must be
    // fetched again.
    MapState* Map() { return static_cast<MapState*>(screens_->GetState()); }

    std::unique_ptr<TestScreens> screens_;
};

TEST_F(MapTest, ReleasesTheMenuViewAndListsItsOwnCamera) {
    Open(1, true);
    // The main menu made this view. The map gives it up on entry, which leaves a single camera in
    // the list, its own.
    EXPECT_EQ(screens_->GetMenuView(), nullptr);
    EXPECT_TRUE(Map()->CameFromMenu());
    ASSERT_EQ(views_.GetCameras().Count(), 1u);
    EXPECT_EQ(views_.GetCameras().Front(), Map()->GetCamera());
    EXPECT_EQ(testing::Narrow(sound_->GetMusicName()), "music/menu.ogg");
    screens_->ChangeState(GameInterface::kExitScreen);
    EXPECT_EQ(views_.GetCameras().Count(), 0u);
}

TEST_F(MapTest, LabelNamesLocationAndLevelFromOne) {
    struct Case {
        int level;
        const char* label;
    };
    // These fit three levels to a location: level 2 gives 2 / 3 + 1 = 1 and 2 % 3 + 1 = 3, level 3
    // gives 3 / 3 + 1 = 2 and 3 % 3 + 1 = 1.
    for (const Case& c : {Case{0, "Location :1  Level :1"}, Case{2, "Location :1  Level :3"},
                          Case{3, "Location :2  Level :1"}}) {
        Open(c.level, false);
        for (const char* node : {"location_level", "location_level_shadow"}) {
            EXPECT_EQ(StringOf(Map()->GetRoot(), node), c.label) << node;
        }
    }
}

TEST_F(MapTest, StartLeadsToTheTutorialOnlyFromTheMenus) {
    struct Case {
        bool tutorial;
        bool fromMenu;
        int next;
    };
    // Both conditions are needed for the tutorial; dropping either one leads straight to the game.
    const Case cases[] = {{true, true, GameInterface::kTutorialScreen},
                          {true, false, GameInterface::kGameScreen},
                          {false, true, GameInterface::kGameScreen}};
    for (const Case& c : cases) {
        settings_->ShowTutorial = c.tutorial;
        // Level 1 has no story, so the start button reacts at once.
        Open(1, c.fromMenu);
        EXPECT_EQ(Map()->GetNext(), GameInterface::kMapScreen);
        Map()->OnPress(Map()->GetStartButton());
        EXPECT_EQ(Map()->GetNext(), c.next) << c.tutorial << c.fromMenu;
    }
    // A new map is needed, as the press on start has already settled where the old one leads.
    Open(1, true);
    Map()->OnPress(Map()->GetMenuButton());
    EXPECT_EQ(Map()->GetNext(), GameInterface::kMainMenuScreen);
    // Quit outranks the menu button that was pressed before it.
    screens_->SetQuit(true);
    EXPECT_EQ(Map()->GetNext(), GameInterface::kExitScreen);
}

TEST_F(MapTest, StoryIsToldBeforeTheFirstLevelUntilPutAway) {
    Open(0, true);
    torvane::Animation* history = Map()->GetHistoryAnimation();
    torvane::Animation* location = Map()->GetLocationAnimation();
    Map()->Update(Fixed(0.5));
    EXPECT_EQ(history->GetTime(), Fixed(0.5));
    // 0.5 + 1 would be 1.5; the story stops at its end, 1, and stays there until continue is
    // pressed.
    Map()->Update(Fixed(1));
    EXPECT_EQ(history->GetTime(), Fixed(1)) << "stands at its end";
    EXPECT_EQ(location->GetTime(), Fixed());
    Map()->OnPress(Map()->GetContinueButton());
    // The story runs back at the same pace: 1 - 0.75 = 0.25. The location's animation must not
    // start while anything of it is left.
    Map()->Update(Fixed(0.75));
    EXPECT_EQ(history->GetTime(), Fixed(0.25));
    EXPECT_EQ(location->GetTime(), Fixed()) << "waits for the story to run back";
    // This step brings the story to 0, and the location's animation already moves by the same 0.25
    // in that very update.
    Map()->Update(Fixed(0.25));
    EXPECT_EQ(history->GetTime(), Fixed());
    EXPECT_EQ(location->GetTime(), Fixed(0.25));
}

TEST_F(MapTest, OnlyContinueReactsWhileTheStoryIsTold) {
    // Continue lies over start, 20 units above the centre: client pixel (32, 4).
    data_.Write("map/hill.scene", R"(<Scene><Camera Name="camera"/>
  <Node Name="map_start" Ypos="20"/><Node Name="map_continue" Ypos="20"/><Node Name="map_menu" Ypos="-20"/>
</Scene>)");
    Open(0, true);
    views_.Render();
    MoveMouse(32, 4);
    Map()->Update(Fixed(0.5));
    EXPECT_TRUE(Map()->GetContinueButton()->IsHovered());
    // The mouse is over both buttons, so only the story being told keeps start from lighting up.
    EXPECT_FALSE(Map()->GetStartButton()->IsHovered());
    dispatcher_.Dispatch(Down(1));
    // The click went to continue. Had start taken it as well, the map would already name the next
    // screen.
    EXPECT_EQ(Map()->GetNext(), GameInterface::kMapScreen);
    Map()->Update(Fixed(0.25));
    EXPECT_EQ(Map()->GetHistoryAnimation()->GetTime(), Fixed(0.25)) << "the story runs back";
    // Start reacts again as soon as the story has been put away, while it is still running back
    // from 0.5.
    EXPECT_TRUE(Map()->GetStartButton()->IsHovered());
    dispatcher_.Dispatch(Down(1));
    EXPECT_EQ(Map()->GetNext(), GameInterface::kGameScreen);
}

TEST_F(MapTest, EscapeStandsForTheButtonsTheSceneLacks) {
    // With every button Escape does nothing.
    Open(0, true);
    dispatcher_.Dispatch(Down(27));
    Map()->Update(Fixed(0.5));
    EXPECT_TRUE(Map()->TellingStory());
    // Level 1 has no story, so this shows that the menu button alone also keeps Escape from
    // leaving.
    Open(1, true);
    dispatcher_.Dispatch(Down(27));
    EXPECT_EQ(Map()->GetNext(), GameInterface::kMapScreen);

    // Without continue (and without the arrow) it puts the story away, and
    // only then, without the menu button, leads back to the menus.
    data_.Write("map/hill.scene", R"(<Scene><Camera Name="camera"/><Node Name="map_start"/></Scene>)");
    Open(0, true);
    dispatcher_.Dispatch(Down('A'));
    EXPECT_TRUE(Map()->TellingStory());
    // Two presses are needed here: the first only puts the story away and the map stays, the
    // second leaves.
    dispatcher_.Dispatch(Down(27));
    EXPECT_FALSE(Map()->TellingStory());
    EXPECT_EQ(Map()->GetNext(), GameInterface::kMapScreen);
    dispatcher_.Dispatch(Down(27));
    EXPECT_EQ(Map()->GetNext(), GameInterface::kMainMenuScreen);

    // With continue but without the menu button, the story keeps Escape out.
    data_.Write(
        "map/hill.scene",
        R"(<Scene><Camera Name="camera"/><Node Name="map_start"/><Node Name="map_continue"/></Scene>)");
    // Continue is there to put the story away, so Escape does not, and it may not skip past the
    // story to the menus either.
    Open(0, true);
    dispatcher_.Dispatch(Down(27));
    EXPECT_TRUE(Map()->TellingStory());
    EXPECT_EQ(Map()->GetNext(), GameInterface::kMapScreen);
    // The same scene without a story: now nothing stands before the missing menu button, and one
    // press leaves.
    Open(1, false);
    dispatcher_.Dispatch(Down(27));
    EXPECT_EQ(Map()->GetNext(), GameInterface::kMainMenuScreen);
}

TEST_F(MapTest, LaterLevelsHaveNoStory) {
    Open(1, true);
    Map()->Update(Fixed(0.5));
    EXPECT_EQ(Map()->GetHistoryAnimation()->GetTime(), Fixed());
    EXPECT_EQ(Map()->GetLocationAnimation()->GetTime(), Fixed(0.5));
}

TEST_F(MapTest, NothingMovesButTheMapWhileTheTransitionRuns) {
    Open(0, true);
    // Open has ended its own transition, so this one is what holds the story at 0.
    views_.StartRandomTransition();
    Map()->Update(Fixed(0.5));
    EXPECT_EQ(Map()->GetHistoryAnimation()->GetTime(), Fixed());
}

// The camera's origin is the screen centre and y runs upward, so scene (x, y)
// is client pixel (32 + x, 24 - y).
TEST_F(MapTest, LeftClickInsideTheArrowStartsTheLevel) {
    struct Case {
        int mouseX, mouseY;
        uint32_t code;
        bool starts;
    };
    // The edges belong to the arrow: pixel (37, 23) is scene (5, 1) and (47, 15) is (15, 9), both
    // corners of the box. One pixel further, x = 16, y = 10 or x = 4, is outside. Code 2 at a good
    // place must do nothing.
    const Case cases[] = {
        {37, 23, 1, true},  {47, 15, 1, true},  {37, 23, 2, false},
        {48, 15, 1, false}, {47, 14, 1, false}, {36, 23, 1, false},
    };
    // Level 1 lies in the first location and level 3 in the second, so both map scenes are tried.
    for (int level : {1, 3}) {
        for (const Case& c : cases) {
            // Not from the menus, so the tutorial cannot come between the click and the game.
            Open(level, false);
            views_.Render();
            MoveMouse(c.mouseX, c.mouseY);
            dispatcher_.Dispatch(Down(c.code));
            EXPECT_EQ(Map()->GetNext(), c.starts ? GameInterface::kGameScreen : GameInterface::kMapScreen)
                << level << ": " << c.mouseX << "," << c.mouseY << " code " << c.code;
        }
    }
}

}  // namespace
}  // namespace vendrask
