/*
 * Checks the in-game menu as a level would drive it: Show starts opening or closing, Update
 * advances the animation, and OnPress stands in for a click on a control. The fixture writes a
 * small scene, the animations, constants and settings into a data folder and then builds Constants
 * and Settings from them, so that every test starts from the same known values. Results are read
 * in two places, the live Settings object and the settings file on disk, because the menu has to
 * keep both in step. The last test runs without that fixture, on a data folder that holds no menu
 * files.
 */
#include "game/play/hud/game_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/input_event.h"
#include "engine/core/shared_buffer.h"
#include "engine/input/input.h"
#include "framework/loader/loader.h"
#include "framework/scene/camera.h"
#include "framework/sound/sound_manager.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/settings.h"
#include "game/shell/events/event_dispatcher.h"
#include "game/shell/view/view_manager.h"
#include "tests/game/play/focused_window.h"
#include "tests/game/play/play_data_folder.h"

namespace vendrask {
namespace {

using testing::LinearAnimation;
using torvane::Fixed;

// Each control node has its own "face" child, the node the button animations drive, and the three
// sliders also have a track node. "panel" is what the menu's opening animation moves. These names
// must match those in the animations the fixture writes.
const char kScene[] = R"(<Scene>
  <Camera Name="camera"/>
  <Node Name="panel"/>
  <Node Name="return_to_game"><Node Name="face"/></Node>
  <Node Name="return_to_menu"><Node Name="face"/></Node>
  <Node Name="full_screen"><Node Name="face"/></Node>
  <Node Name="advanced_cursor"><Node Name="face"/></Node>
  <Node Name="show_tutorial"><Node Name="face"/></Node>
  <Node Name="volume_music"><Node Name="face"/><Node Name="volume_music_track"/></Node>
  <Node Name="volume_sound"><Node Name="face"/><Node Name="volume_sound_track"/></Node>
  <Node Name="mouse_sensivity"><Node Name="face"/><Node Name="mouse_sensivity_track"/></Node>
</Scene>)";

// Only the two values that tests vary are parameters. The rest are fixed: music 0.25, sound 0.75,
// advanced cursor off, tutorial on, and the expectations below rely on them.
std::string SettingsFile(const char* sensitivity, const char* fullScreen) {
    return std::string("<Settings><VolumeMusic>0.25</VolumeMusic><VolumeSound>0.75</VolumeSound>") +
           "<MouseSensivity>" + sensitivity + "</MouseSensivity><FullScreen>" + fullScreen +
           "</FullScreen><AdvancedCursor>false</AdvancedCursor><ShowTutorial>true</ShowTutorial></Settings>";
}

class GameMenuTest : public ::testing::Test {
protected:
    // The files have to be on disk before Constants and Settings are constructed by name at the
    // end. Tests create the GameMenu themselves, after this has run.
    GameMenuTest() {
        data_.Write("game_info/game_menu.scene", kScene);
        data_.Write("game_info/animation/game_menu.anim", LinearAnimation("panel", "Xpos", "0.5"));
        for (const char* name : {"button_highlight", "button_press", "button_switch", "button_slide"})
            data_.Write(std::string("menu/animation/") + name + ".anim",
                        LinearAnimation("face", "Xpos", "1"));
        // With a range of 0.5 to 2.5, a slider position p stands for the factor 0.5 + 2p, so the
        // default factor 1.5 puts the slider at 0.5.
        data_.Write(
            "constants.xml",
            "<Constants><CursorKoefMin>0.5</CursorKoefMin><CursorKoefMax>2.5</CursorKoefMax></Constants>");
        data_.Write("settings.xml", SettingsFile("1.5", "false"));
        constants_ = std::make_unique<Constants>(u"constants.xml");
        settings_ = std::make_unique<Settings>(u"settings.xml");
    }

    // Reads the file back through the loader rather than asking settings_, so a test can tell a
    // saved value from one changed only in memory. The size is passed along, so the bytes need no
    // terminating zero.
    std::string SavedSettings() const {
        const torvane::SharedBuffer bytes = torvane::Loader::Instance()->LoadFile(u"settings.xml");
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // Runs the menu animation to its end in either direction.
    static void Play(GameMenu& menu) {
        // Ten steps of 0.1 add up to about 1 s, twice the 0.5 s of the panel animation, so
        // rounding in Fixed cannot leave it unfinished.
        for (int i = 0; i < 10; ++i) menu.Update(Fixed(0.1));
    }

    // Declared first and so destroyed last: the data folder outlives the settings and constants
    // that were read from it.
    testing::PlayDataFolder data_;
    std::unique_ptr<Constants> constants_;
    std::unique_ptr<Settings> settings_;
};

TEST_F(GameMenuTest, OpeningReadsTheSettingsFileAgainIntoTheControls) {
    GameMenu menu;
    // Changed on disk while the game runs.
    data_.Write("settings.xml", SettingsFile("1.0", "true"));
    menu.Show(true);
    EXPECT_EQ(menu.GetSoundVolume()->GetValue(), Fixed(0.75));
    EXPECT_EQ(menu.GetMusicVolume()->GetValue(), Fixed(0.25));
    // The factor 1.0 from the rewritten file lies a quarter of the way along the range: (1.0 -
    // 0.5) / (2.5 - 0.5) = 0.25.
    EXPECT_EQ(menu.GetMouseSensivity()->GetValue(), Fixed(0.25));
    EXPECT_TRUE(menu.GetFullScreen()->IsChecked());
    EXPECT_FALSE(menu.GetAdvancedCursor()->IsChecked());
    EXPECT_TRUE(menu.GetShowTutorial()->IsChecked());
}

TEST_F(GameMenuTest, ClosingWritesTheSlidersBackAndSaves) {
    GameMenu menu;
    menu.Show(true);
    EXPECT_EQ(menu.GetMouseSensivity()->GetValue(), Fixed(0.5));
    // Only the slider moves here, with no OnPress, so the new volume can reach the settings
    // through closing alone.
    menu.GetSoundVolume()->SetValue(Fixed(0.5));
    menu.Show(false);
    // The untouched slider has to survive the round trip: 1.5 becomes position 0.5 on opening, and
    // 0.5 + 0.5 * 2 gives 1.5 again on closing.
    EXPECT_EQ(settings_->MouseSensivity, Fixed(1.5));
    EXPECT_EQ(settings_->VolumeSound, Fixed(0.5));
    EXPECT_NE(SavedSettings().find("<VolumeSound>0.500</VolumeSound>"), std::string::npos);
    EXPECT_NE(SavedSettings().find("<MouseSensivity>1.500</MouseSensivity>"), std::string::npos);
    EXPECT_FALSE(menu.ReturnToMenuRequested());
}

// A range that no factor steers in (missing, 0 at its low end, upside down)
// gives the slider nothing to stand for: closing keeps the settings' factor.
TEST_F(GameMenuTest, ClosingKeepsTheFactorWhenTheConstantsGiveNoRange) {
    for (const char* range : {"", "<CursorKoefMin>0</CursorKoefMin><CursorKoefMax>0</CursorKoefMax>",
                              "<CursorKoefMin>0</CursorKoefMin><CursorKoefMax>2</CursorKoefMax>",
                              "<CursorKoefMin>2</CursorKoefMin><CursorKoefMax>1</CursorKoefMax>"}) {
        SCOPED_TRACE(range);
        // The old object is destroyed before the file is rewritten and the next one built;
        // assigning directly would construct the new Constants while the old one was still alive.
        constants_.reset();
        data_.Write("constants.xml", std::string("<Constants>") + range + "</Constants>");
        constants_ = std::make_unique<Constants>(u"constants.xml");
        // Closing the menu saves this file, so each pass writes it afresh and does not depend on
        // what the previous pass left.
        data_.Write("settings.xml", SettingsFile("1.5", "false"));
        GameMenu menu;
        menu.Show(true);
        menu.Show(false);
        EXPECT_EQ(settings_->MouseSensivity, Fixed(1.5));
        EXPECT_NE(SavedSettings().find("<MouseSensivity>1.500</MouseSensivity>"), std::string::npos);
    }
}

TEST_F(GameMenuTest, OpensAndClosesThroughItsAnimationWithTheCameraOnTop) {
    torvane::Scene other(u"other");
    torvane::Camera below(u"camera", &other);
    data_.Views().AddCamera(&below);
    GameMenu menu;
    EXPECT_FALSE(menu.IsShown());
    menu.Show(true);
    EXPECT_EQ(menu.GetMenuState(), GameMenu::Opening);
    ASSERT_EQ(data_.Views().GetCameras().Count(), 2u);
    // The second of the two entries is the menu's, so its camera was added after the one already
    // there.
    EXPECT_EQ(*++data_.Views().GetCameras().Begin(), menu.GetCamera());
    Play(menu);
    EXPECT_EQ(menu.GetMenuState(), GameMenu::Shown);
    menu.Show(false);
    // 0.375 s of the 0.5 s leaves the menu closing, and it still counts as shown; the next 0.125 s
    // completes the animation, hides it and takes its camera off the list.
    menu.Update(Fixed(0.375));
    EXPECT_EQ(menu.GetMenuState(), GameMenu::Closing);
    EXPECT_TRUE(menu.IsShown());
    menu.Update(Fixed(0.125));
    EXPECT_FALSE(menu.IsShown());
    EXPECT_EQ(data_.Views().GetCameras().Count(), 1u);

    // Closing while still opening plays back from where the animation is.
    menu.Show(true);
    // Opened for 0.25 s, the menu needs just 0.25 s to close again, not the full 0.5 s: it is
    // still shown after 0.125 s and hidden after another 0.125 s.
    menu.Update(Fixed(0.25));
    menu.Show(false);
    menu.Update(Fixed(0.125));
    EXPECT_TRUE(menu.IsShown());
    menu.Update(Fixed(0.125));
    EXPECT_FALSE(menu.IsShown());
    EXPECT_EQ(data_.Views().GetCameras().Count(), 1u);

    // Opening again while shown keeps one entry.
    menu.Show(true);
    menu.Show(true);
    EXPECT_EQ(data_.Views().GetCameras().Count(), 2u);
    // The camera is a local of this test while the view manager belongs to the fixture, so it has
    // to leave the list before it is destroyed.
    data_.Views().RemoveCamera(&below);
}

// Open, the menu shares the mouse with the pointer that clicks it; closed, it
// gives the mouse back to the heroes, held.
TEST_F(GameMenuTest, OpenItSharesTheMouseAndClosedItHoldsItAgain) {
    testing::FocusedWindow window;
    ASSERT_TRUE(torvane::Input::Instance()->SetMouseExclusive(true));  // as a level in play holds it
    GameMenu menu;
    menu.Show(true);
    window.Move(3, 3);
    EXPECT_EQ(window.Pump(), 1);
    // No Update follows, so the mouse must be held again by the time Show(false) returns, without
    // waiting for the closing animation.
    menu.Show(false);
    window.Move(3, 3);
    EXPECT_EQ(window.Pump(), 0);
}

TEST_F(GameMenuTest, ReturnToMenuFlagHoldsUntilTheNextOpening) {
    GameMenu menu;
    menu.Show(true);
    Play(menu);
    menu.OnPress(menu.GetReturnToMenu());
    EXPECT_TRUE(menu.ReturnToMenuRequested());
    EXPECT_TRUE(menu.GetReturnToMenu()->IsPressed());
    EXPECT_EQ(menu.GetMenuState(), GameMenu::Closing);
    // The flag has to outlast the closing animation, so that whoever runs the menu can still read
    // it once the menu is hidden.
    Play(menu);
    EXPECT_TRUE(menu.ReturnToMenuRequested());
    menu.Show(true);
    EXPECT_FALSE(menu.ReturnToMenuRequested());

    // Pressed while the menu is still opening: it turns to closing at once, and this button leaves
    // the flag unset.
    menu.OnPress(menu.GetReturnToGame());
    EXPECT_FALSE(menu.ReturnToMenuRequested());
    EXPECT_EQ(menu.GetMenuState(), GameMenu::Closing);
}

// The file starts with the tutorial on and full screen off, so each press must give the opposite
// value. Both are saved on the press itself, with the menu still open.
TEST_F(GameMenuTest, SwitchesFlipAndSave) {
    GameMenu menu;
    menu.Show(true);
    menu.OnPress(menu.GetShowTutorial());
    EXPECT_FALSE(settings_->ShowTutorial);
    EXPECT_NE(SavedSettings().find("<ShowTutorial>false</ShowTutorial>"), std::string::npos);
    menu.OnPress(menu.GetFullScreen());
    EXPECT_TRUE(settings_->FullScreen);
    EXPECT_NE(SavedSettings().find("<FullScreen>true</FullScreen>"), std::string::npos);
}

TEST_F(GameMenuTest, VolumeSlidersApplyAtOnce) {
    torvane::SoundManager sounds{Fixed()};
    GameMenu menu;
    menu.Show(true);
    // 0.5 and, below, 0.125 differ from the 0.75 and 0.25 in the file, so values merely loaded on
    // opening could not meet these expectations.
    menu.GetSoundVolume()->SetValue(Fixed(0.5));
    menu.OnPress(menu.GetSoundVolume());
    EXPECT_EQ(sounds.GetEffectsVolume(), Fixed(0.5));
    menu.GetMusicVolume()->SetValue(Fixed(0.125));
    menu.OnPress(menu.GetMusicVolume());
    EXPECT_EQ(sounds.GetMusicVolume(), Fixed(0.125));
    EXPECT_NE(SavedSettings().find("<VolumeMusic>0.125</VolumeMusic>"), std::string::npos);
}

// Every control stands under the pointer, which without a window is at the
// origin. Once the menu has closed they still hear clicks and remember that
// hover, but a click then is meant for something else.
TEST_F(GameMenuTest, AHiddenMenuIgnoresClicks) {
    // Constructed before the menu and destroyed after it, so the dispatcher exists for the whole
    // life of the controls that listen for clicks.
    EventDispatcher dispatcher;
    GameMenu menu;
    menu.Show(true);
    Play(menu);
    menu.Show(false);
    Play(menu);
    ASSERT_FALSE(menu.IsShown());
    // These conditions give the test its meaning: if the controls were not hovered, the clicks
    // would miss them and the checks below would pass without proving anything.
    ASSERT_TRUE(menu.GetFullScreen()->IsHovered());
    ASSERT_TRUE(menu.GetReturnToGame()->IsHovered());
    ASSERT_TRUE(menu.GetSoundVolume()->IsHovered());
    const std::string saved = SavedSettings();
    // Button down and then up at the origin, where the controls are hovered, makes one complete
    // click.
    for (uint32_t type : {torvane::kEventDown, torvane::kEventUp}) {
        dispatcher.Dispatch(
            torvane::EventPtr(new torvane::InputEvent(type, Fixed(), Fixed(), 1, torvane::WString(), false)));
    }
    EXPECT_EQ(menu.GetMenuState(), GameMenu::Hidden) << "return to game did not close it again";
    EXPECT_FALSE(menu.ReturnToMenuRequested());
    EXPECT_FALSE(settings_->FullScreen);
    EXPECT_FALSE(settings_->AdvancedCursor);
    EXPECT_TRUE(settings_->ShowTutorial);
    // Comparing the whole file also catches a changed volume or mouse factor, which the checks
    // above do not look at.
    EXPECT_EQ(SavedSettings(), saved);
}

TEST_F(GameMenuTest, HighlightReachesOnlyTheButtons) {
    GameMenu menu;
    menu.OnHighlight(menu.GetReturnToGame());
    EXPECT_TRUE(menu.GetReturnToGame()->IsHighlighted());
    EXPECT_FALSE(menu.GetReturnToMenu()->IsHighlighted());
    menu.OnUnhighlight(menu.GetReturnToGame());
    EXPECT_FALSE(menu.GetReturnToGame()->IsHighlighted());
}

// With no animation file there is nothing to play, so a single Update of 0.1 s completes the
// opening, and later the closing.
TEST(GameMenuWithoutData, MissingSceneAndSettingsStaySafe) {
    testing::PlayDataFolder data;
    GameMenu menu;
    menu.Show(true);
    menu.Update(Fixed(0.1));
    EXPECT_EQ(menu.GetMenuState(), GameMenu::Shown);
    // The casts give the braced list one element type, which the loop needs. Return to menu comes
    // last because pressing it starts the closing that the final Update completes.
    for (Control* control :
         {static_cast<Control*>(menu.GetFullScreen()), static_cast<Control*>(menu.GetSoundVolume()),
          static_cast<Control*>(menu.GetReturnToMenu())})
        menu.OnPress(control);
    menu.Update(Fixed(0.1));
    EXPECT_FALSE(menu.IsShown());
}

}  // namespace
}  // namespace vendrask
