#include <gtest/gtest.h>

#include <string>

#include "framework/sound/sound_manager.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/screens/map_state.h"
#include "game/shell/screens/menu_screen_state.h"
#include "game/shell/screens/tutorial_state.h"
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

// Each screen with one button, 20 units above the centre of its scene: the
// pointer is over it at client pixel (32, 4) and away from it at (32, 44).
class HighlightTest : public testing::FrontEndTest {
protected:
    HighlightTest() {
        data_.Write("level_sequence.xml",
                    "<S><Location Anim='a' Splash='s'><Level Name='1.xml' MapType='m'/>"
                    "<Level Name='2.xml' MapType='m'/></Location></S>");
        sequence_ = std::make_unique<LevelSequence>(u"level_sequence.xml");
        data_.Write("menu/animation/button_highlight.anim", testing::LinearAnimation("ScaleX", 1, 2, 0.5));
        MakeProfiles({"Ann"}, -1);
        MakeSettings("");
    }
    static std::string Node(const char* button) {
        return std::string("<Node Name=\"") + button + "\" Ypos=\"20\"/>";
    }
    static std::string Scene(const char* button) {
        return "<Scene><Camera Name=\"camera\"/>" + Node(button) + "</Scene>";
    }
    // The one button of the screen that has a node.
    static Button* TheButton(State<GameInterface>* screen) {
        if (auto* menu = dynamic_cast<MenuScreenState*>(screen)) {
            for (const std::unique_ptr<Button>& button : menu->GetButtons())
                if (button->GetNode()) return button.get();
        }
        if (auto* map = dynamic_cast<MapState*>(screen)) return map->GetStartButton();
        if (auto* tutorial = dynamic_cast<TutorialState*>(screen)) return tutorial->GetOkButton();
        return nullptr;
    }

    std::unique_ptr<LevelSequence> sequence_;
    torvane::SoundManager sound_{torvane::Fixed(1)};
};

// Hovering highlights a screen's button; with the advanced cursor on, the
// cursor shows the highlight and goes back to normal, and the screen puts it
// back to normal when it goes. The help screen and the tutorial leave it be.
TEST_F(HighlightTest, ScreensHighlightTheirButtonsAndTheAdvancedCursor) {
    const struct {
        int screen;
        const char* button;
        bool changesCursor;
    } cases[] = {
        {GameInterface::kMainMenuScreen, "main_options", true},
        {GameInterface::kGameTypeScreen, "game_type_new", true},
        {GameInterface::kPlayersScreen, "players_close", true},
        {GameInterface::kOptionsScreen, "options_close", true},
        {GameInterface::kHighscoreScreen, "highscore_close", true},
        {GameInterface::kHelpScreen, "help_next", false},
        {GameInterface::kMapScreen, "map_start", true},
        {GameInterface::kTutorialScreen, "button_ok", false},
    };
    for (const bool advanced : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (advanced ? ", advanced cursor" : ", system arrow"));
            // Saved too: the options screen reads the file again.
            settings_->AdvancedCursor = advanced;
            settings_->Save();
            data_.Write("map/m.scene", Scene(c.button));
            data_.Write("tutorial/tutorial.scene", Scene(c.button));
            MakeMenu(Node(c.button));
            sequence_->SetCurrent(1);  // no story on the map
            // The arrow, so that a screen that changes nothing leaves it showing.
            views_.SetCursor(ViewManager::kCursorArrow);
            owner_.ChangeState(c.screen);
            State<GameInterface>* screen = owner_.GetState();
            Button* button = TheButton(screen);
            ASSERT_NE(button, nullptr);
            views_.UpdateTransition(torvane::Fixed(100));
            views_.Render();
            const bool changes = advanced && c.changesCursor;

            MoveMouse(32, 4);
            screen->Update(torvane::Fixed(0.01));
            EXPECT_TRUE(button->IsHighlighted());
            EXPECT_EQ(ShownCursorKind(), changes ? ViewManager::kCursorHighlight : ViewManager::kCursorArrow);
            MoveMouse(32, 44);
            screen->Update(torvane::Fixed(0.01));
            EXPECT_FALSE(button->IsHighlighted());
            EXPECT_EQ(ShownCursorKind(), changes ? ViewManager::kCursorNormal : ViewManager::kCursorArrow);

            views_.SetCursor(ViewManager::kCursorHighlight);
            owner_.ChangeState(GameInterface::kExitScreen);
            EXPECT_EQ(ShownCursorKind(), changes ? ViewManager::kCursorNormal : ViewManager::kCursorHighlight);
        }
    }
}

}  // namespace
}  // namespace vendrask
