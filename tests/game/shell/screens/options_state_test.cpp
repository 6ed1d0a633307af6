/*
 * Checks how the options screen carries values between its sliders and switches, the settings
 * object, the settings file and the devices they affect. The screen reads the file when it is
 * built; a control reported through OnPress is then applied and saved at once. A slider moved
 * without a report is stored by Escape but dropped by the close button. The mouse slider runs from
 * 0 to 1 and is mapped onto the cursor range in the constants, so those must be set up before the
 * screen.
 */
#include "game/shell/screens/options_state.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/sound/sound_manager.h"
#include "tests/game/shell/screens/front_end_fixture.h"

namespace vendrask {
namespace {

using torvane::Fixed;

// Gives the screen a cursor range of 0.5 to 1.5, one node per control and a settings file with
// known values.
class OptionsStateTest : public testing::FrontEndTest {
protected:
    OptionsStateTest() {
        // The old constants are released before the new ones are built, so two sets are never
        // alive together.
        constants_.reset();
        data_.Write("constants.xml",
                    "<Constants><ScreenWidth>64</ScreenWidth><ScreenHeight>48</ScreenHeight>"
                    "<CursorKoefMin>0.5</CursorKoefMin><CursorKoefMax>1.5</CursorKoefMax></Constants>");
        constants_ = std::make_unique<Constants>(u"constants.xml");
        std::string nodes = "<Node Name=\"options_close\"/>";
        for (const char* name : {"full_screen", "advanced_cursor", "show_tutorial"})
            nodes += std::string("<Node Name=\"") + name + "\"/>";
        // A slider's node needs a child for its track, named after it with "_track" added; the
        // switches above are plain nodes.
        for (const char* name : {"volume_music", "volume_sound", "mouse_sensivity"})
            nodes += std::string("<Node Name=\"") + name + "\"><Node Name=\"" + name + "_track\"/></Node>";
        MakeMenu(nodes);
        MakeSettings(Body("0.25", "0.75", "1.0", "false", "false", "true"));
    }
    // Gives the inside of the settings element without the element itself, so tests that write the
    // file directly wrap it in <Settings>.
    static std::string Body(const char* music, const char* sound, const char* mouse, const char* full,
                            const char* cursor, const char* tutorial) {
        return std::string("<VolumeMusic>") + music + "</VolumeMusic><VolumeSound>" + sound +
               "</VolumeSound><MouseSensivity>" + mouse + "</MouseSensivity><FullScreen>" + full +
               "</FullScreen><AdvancedCursor>" + cursor + "</AdvancedCursor><ShowTutorial>" + tutorial +
               "</ShowTutorial>";
    }
    // Moves a slider as a drag does, then reports it.
    static void Slide(OptionsState& screen, int slider, Fixed value) {
        // SetValue alone moves the slider and stores nothing; the OnPress after it makes the
        // screen read the new value, so the order matters.
        screen.GetSlider(slider)->SetValue(value);
        screen.OnPress(screen.GetSlider(slider));
    }

    // Stands in for the game's sound, so the tests can read back the volumes the screen sets.
    torvane::SoundManager sound_{Fixed(1)};
};

TEST_F(OptionsStateTest, OpensOnWhatTheSettingsFileHoldsNow) {
    // Changed by hand after the settings were first read.
    data_.Write("settings.xml",
                "<Settings>" + Body("0.5", "0.125", "1.25", "true", "true", "false") + "</Settings>");
    // All six values in the file differ from those the fixture stored, so a screen that kept the
    // earlier ones would fail on each control.
    OptionsState screen(&owner_);
    EXPECT_EQ(screen.GetSlider(OptionsState::kMusicVolume)->GetValue(), Fixed(0.5));
    EXPECT_EQ(screen.GetSlider(OptionsState::kSoundVolume)->GetValue(), Fixed(0.125));
    // The factor 1.25 within 0.5 to 1.5 gives (1.25 - 0.5) / (1.5 - 0.5) = 0.75.
    EXPECT_EQ(screen.GetSlider(OptionsState::kMouseSensivity)->GetValue(), Fixed(0.75));
    EXPECT_TRUE(screen.GetSwitch(OptionsState::kFullScreen)->IsChecked());
    EXPECT_TRUE(screen.GetSwitch(OptionsState::kAdvancedCursor)->IsChecked());
    EXPECT_FALSE(screen.GetSwitch(OptionsState::kShowTutorial)->IsChecked());
}

TEST_F(OptionsStateTest, SliderChangesApplyAndAreSavedAtOnce) {
    OptionsState screen(&owner_);
    Slide(screen, OptionsState::kMusicVolume, Fixed(0.5));
    EXPECT_EQ(settings_->VolumeMusic, Fixed(0.5));
    EXPECT_EQ(sound_.GetMusicVolume(), Fixed(0.5));
    Slide(screen, OptionsState::kSoundVolume, Fixed(0.25));
    EXPECT_EQ(settings_->VolumeSound, Fixed(0.25));
    EXPECT_EQ(sound_.GetEffectsVolume(), Fixed(0.25));
    // The middle of the mouse slider is the middle of the cursor range.
    Slide(screen, OptionsState::kMouseSensivity, Fixed(0.5));
    // 0.5 + 0.5 * (1.5 - 0.5) = 1.
    EXPECT_EQ(settings_->MouseSensivity, Fixed(1));
    const std::string file = ReadData("settings.xml");
    // Only the start of each number is looked for, so digits written after it do not matter.
    EXPECT_NE(file.find("<VolumeMusic>0.5"), std::string::npos) << file;
    EXPECT_NE(file.find("<VolumeSound>0.25"), std::string::npos) << file;
    EXPECT_NE(file.find("<MouseSensivity>1"), std::string::npos) << file;
}

TEST_F(OptionsStateTest, SwitchesFlipTheirSettingAndSaveIt) {
    torvane::VideoDevice& device = application_.GetVideoDevice();
    // The test presses the switch twice and expects the window to go and come back, which means
    // nothing unless it starts windowed.
    ASSERT_TRUE(device.IsWindowed());
    OptionsState screen(&owner_);
    screen.OnPress(screen.GetSwitch(OptionsState::kFullScreen));
    EXPECT_TRUE(settings_->FullScreen);
    EXPECT_FALSE(device.IsWindowed());
    screen.OnPress(screen.GetSwitch(OptionsState::kAdvancedCursor));
    EXPECT_TRUE(settings_->AdvancedCursor);
    // The cursor shown changes with the press itself, without waiting for the screen to close.
    EXPECT_EQ(ShownCursorKind(), ViewManager::kCursorNormal);
    screen.OnPress(screen.GetSwitch(OptionsState::kAdvancedCursor));
    EXPECT_FALSE(settings_->AdvancedCursor);
    EXPECT_EQ(ShownCursorKind(), ViewManager::kCursorArrow);
    EXPECT_NE(ReadData("settings.xml").find("<AdvancedCursor>false"), std::string::npos);
    screen.OnPress(screen.GetSwitch(OptionsState::kShowTutorial));
    EXPECT_FALSE(settings_->ShowTutorial);
    EXPECT_NE(ReadData("settings.xml").find("<ShowTutorial>false"), std::string::npos);
    // The second press has to undo the first, in the device as well as in the file.
    screen.OnPress(screen.GetSwitch(OptionsState::kFullScreen));
    EXPECT_TRUE(device.IsWindowed());
    EXPECT_NE(ReadData("settings.xml").find("<FullScreen>false"), std::string::npos);
}

TEST_F(OptionsStateTest, EscapeStoresTheSlidersAndCloses) {
    OptionsState screen(&owner_);
    // Moved without a report, as the last frame of a drag may leave it.
    screen.GetSlider(OptionsState::kMusicVolume)->SetValue(Fixed(0.5));
    screen.GetSlider(OptionsState::kMouseSensivity)->SetValue(Fixed(1));
    // Escape reads the sliders themselves, so values never reported are stored too.
    Send(KeyDown(27));
    EXPECT_EQ(settings_->VolumeMusic, Fixed(0.5));
    // The slider's end, 1, stands for the top of the range: 0.5 + 1 * (1.5 - 0.5) = 1.5.
    EXPECT_EQ(settings_->MouseSensivity, Fixed(1.5));
    EXPECT_NE(ReadData("settings.xml").find("<VolumeMusic>0.5"), std::string::npos);
    EXPECT_EQ(screen.GetNext(), GameInterface::kMainMenuScreen);
}

TEST_F(OptionsStateTest, CloseWritesNothing) {
    OptionsState screen(&owner_);
    // Read after the screen is built, so only what closing does can make a difference.
    const std::string before = ReadData("settings.xml");
    // The same unreported move that Escape would store; here it must leave the file as it was.
    screen.GetSlider(OptionsState::kMusicVolume)->SetValue(Fixed(1));
    screen.OnPress(screen.GetCloseButton());
    EXPECT_EQ(ReadData("settings.xml"), before);
    EXPECT_EQ(screen.GetNext(), GameInterface::kMainMenuScreen);
}

TEST_F(OptionsStateTest, WithoutACursorRangeTheStoredFactorStays) {
    // Constants without a usable range (none given, or one starting at 0):
    // the slider stands for no factor, so neither a drag nor Escape may
    // turn the player's factor into 0 or anything else.
    for (const char* range : {"", "<CursorKoefMin>0</CursorKoefMin><CursorKoefMax>0</CursorKoefMax>",
                              "<CursorKoefMin>2</CursorKoefMin><CursorKoefMax>1</CursorKoefMax>"}) {
        SCOPED_TRACE(range);
        // The range belongs to the constants, so they are built anew in every round, before the
        // screen that uses them.
        constants_.reset();
        data_.Write("constants.xml", std::string("<Constants><ScreenWidth>64</ScreenWidth>"
                                                 "<ScreenHeight>48</ScreenHeight>") +
                                         range + "</Constants>");
        constants_ = std::make_unique<Constants>(u"constants.xml");
        // Starts every round from 1.25 again, whatever the round before wrote.
        data_.Write("settings.xml",
                    "<Settings>" + Body("0.25", "0.75", "1.25", "false", "false", "true") + "</Settings>");
        OptionsState screen(&owner_);
        // A reported drag to the middle. The last range runs backwards, from 2 to 1, and must
        // count as unusable too.
        Slide(screen, OptionsState::kMouseSensivity, Fixed(0.5));
        EXPECT_EQ(settings_->MouseSensivity, Fixed(1.25));
        screen.GetSlider(OptionsState::kMouseSensivity)->SetValue(Fixed(1));
        // Escape stores all sliders, so it is the second way by which a meaningless position could
        // reach the factor.
        Send(KeyDown(27));
        EXPECT_EQ(settings_->MouseSensivity, Fixed(1.25));
        EXPECT_NE(ReadData("settings.xml").find("<MouseSensivity>1.2"), std::string::npos);
    }
}

}  // namespace
}  // namespace vendrask
