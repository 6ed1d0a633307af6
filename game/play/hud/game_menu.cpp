/*
 * Runs an in-game menu whose state follows one animation: it plays forwards to open, backwards to
 * close, and its two ends turn Opening into Shown and Closing into Hidden. Show starts either
 * direction and carries values between the shared settings and the controls. Update moves the
 * controls and the animation, and the controls report back through OnPress, OnHighlight and
 * OnUnhighlight. Leaving for the main menu is only recorded as a request, which the owner reads.
 */
#include "game/play/hud/game_menu.h"

#include "engine/input/input.h"
#include "framework/scene/camera.h"
#include "framework/scene/scene_file.h"
#include "framework/sound/sound_manager.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/settings.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

namespace {

const char16_t kButtonHighlight[] = u"menu/animation/button_highlight";
const char16_t kButtonPress[] = u"menu/animation/button_press";
const char16_t kSwitchAnimation[] = u"menu/animation/button_switch";
const char16_t kSlideAnimation[] = u"menu/animation/button_slide";

// Does nothing when there is no input object.
void SetMouseExclusive(bool exclusive) {
    if (torvane::Input* input = torvane::Input::Instance()) input->SetMouseExclusive(exclusive);
}

void SaveSettings() {
    if (Settings* settings = Settings::Instance()) settings->Save();
}

// The mouse factor's range from the constants; (0, 0) without them. False
// when the range is no range a factor can steer in: the slider then stands
// for nothing and leaves the settings' factor alone.
bool CursorRange(Fixed& low, Fixed& high) {
    const Constants* constants = Constants::Instance();
    low = constants ? constants->CursorKoefMin : Fixed();
    high = constants ? constants->CursorKoefMax : Fixed();
    return constants && constants->HasCursorRange();
}

}  // namespace

// The scene is loaded first, because the animation and the controls are attached to nodes found in
// it by name.
GameMenu::GameMenu() : root_(u"GameMenu: root") {
    torvane::LoadSceneFile(u"game_info/game_menu.scene", root_);
    SetCamera(root_.FindCamera(u"camera"));
    animation_ = torvane::LoadAnimationFile(u"game_info/animation/game_menu.anim");
    if (animation_) {
        animation_->Bind(&root_, true);
        // Progress 0 is the closed position; IsShown reads any other time as still visible.
        animation_->SetProgress(Fixed());
    }
    auto node = [this](const char16_t* name) { return root_.FindByName(name, true); };
    // The menu hands itself to each control twice, once as the pointer source and once as the
    // listener that gets the presses.
    auto button = [&](const char16_t* name) {
        return std::make_unique<Button>(this, this, node(name), Fixed(180), Fixed(35), kButtonHighlight,
                                        kButtonPress, WString());
    };
    auto toggle = [&](const char16_t* name) {
        return std::make_unique<Switch>(this, this, node(name), Fixed(30), Fixed(30), kSwitchAnimation);
    };
    auto slider = [&](const char16_t* track, const char16_t* thumb) {
        return std::make_unique<Slider>(this, this, node(track), node(thumb), Fixed(136), Fixed(40), false,
                                        kSlideAnimation);
    };
    returnToGameButton_ = button(u"return_to_game");
    returnToMenuButton_ = button(u"return_to_menu");
    fullScreen_ = toggle(u"full_screen");
    advancedCursor_ = toggle(u"advanced_cursor");
    showTutorial_ = toggle(u"show_tutorial");
    musicVolume_ = slider(u"volume_music", u"volume_music_track");
    soundVolume_ = slider(u"volume_sound", u"volume_sound_track");
    mouseSensivity_ = slider(u"mouse_sensivity", u"mouse_sensivity_track");
}

// The menu can be destroyed while open or closing, when its camera is still on the draw list.
GameMenu::~GameMenu() {
    if (ViewManager* views = ViewManager::Instance()) views->RemoveCamera(camera_);
}

void GameMenu::Show(bool show) {
    Settings* settings = Settings::Instance();
    Fixed low;
    Fixed high;
    const bool ranged = CursorRange(low, high);
    if (show) {
        state_ = Opening;
        // Cleared only on opening, so a request made by the button outlasts the closing animation
        // and can still be read once the menu is hidden.
        returnToMenu_ = false;
        // Opening twice must not list the camera twice: only one entry would
        // leave the list again.
        if (ViewManager* views = ViewManager::Instance()) {
            views->RemoveCamera(camera_);
            views->AddCamera(camera_);
        }
        if (settings) {
            // Loading again on each opening lets the controls pick up settings saved since the
            // menu was last open.
            settings->Load();
            soundVolume_->SetValue(settings->VolumeSound);
            musicVolume_->SetValue(settings->VolumeMusic);
            // The slider works from 0 to 1, so the factor is mapped into its range: between 0.5
            // and 2.5, a factor of 1 becomes 0.5 / 2 = 0.25. Closing applies the inverse.
            mouseSensivity_->SetValue(Fixed::Divide(settings->MouseSensivity - low, high - low));
            fullScreen_->SetChecked(settings->FullScreen, true);
            advancedCursor_->SetChecked(settings->AdvancedCursor, true);
            showTutorial_->SetChecked(settings->ShowTutorial, true);
        }
        SetMouseExclusive(false);
    } else {
        state_ = Closing;
        // The switches are not written here, since each press already stored and saved them.
        if (settings) {
            settings->VolumeSound = soundVolume_->GetValue();
            settings->VolumeMusic = musicVolume_->GetValue();
            // This is the only place the mouse factor is stored, as OnPress has no branch for its
            // slider; a drag takes effect on closing. In the example above, 0.25 gives 0.5 + 2 *
            // 0.25 = 1.
            if (ranged)
                settings->MouseSensivity = low + Fixed::Multiply(high - low, mouseSensivity_->GetValue());
            settings->Save();
        }
        // The mouse is taken back as closing starts, not when the animation ends.
        SetMouseExclusive(true);
    }
}

bool GameMenu::IsShown() const {
    return state_ != Hidden || (animation_ && animation_->GetTime() != Fixed());
}

void GameMenu::Update(Fixed dt) {
    // Controls are updated during opening and closing as well, so they also react while the menu
    // moves.
    if (state_ != Hidden) {
        Control* controls[] = {returnToGameButton_.get(), returnToMenuButton_.get(), fullScreen_.get(),
                               advancedCursor_.get(),     showTutorial_.get(),       musicVolume_.get(),
                               soundVolume_.get(),        mouseSensivity_.get()};
        for (Control* control : controls) control->Update(dt);
    }
    if (state_ == Opening) {
        if (animation_) animation_->AdvanceClamped(dt);
        // Without an animation the menu is fully open after one update, and it closes just as
        // quickly.
        if (!animation_ || animation_->GetTime() == animation_->GetDuration()) state_ = Shown;
    } else if (state_ == Closing) {
        // Time runs backwards from wherever the animation stands: a menu closed 0.3 into its
        // opening takes 0.3 to disappear.
        if (animation_) animation_->AdvanceClamped(-dt);
        if (!animation_ || animation_->GetTime() == Fixed()) {
            state_ = Hidden;
            // The camera leaves only now, so that the closing animation is still drawn.
            if (ViewManager* views = ViewManager::Instance()) views->RemoveCamera(camera_);
        }
    }
}

bool GameMenu::Flip(Switch& control) {
    // The state is read back from the control after the change, so the caller stores what the
    // switch really holds.
    control.SetChecked(!control.IsChecked(), false);
    return control.IsChecked();
}

// The sender is recognised by comparing pointers with the menu's own controls; an unknown one
// changes nothing.
void GameMenu::OnPress(Control* control) {
    // Hidden, the controls still hear every click and keep the hover of their
    // last frame: a click meant for the end panel must not reach them.
    if (state_ == Hidden) return;
    Settings* settings = Settings::Instance();
    torvane::SoundManager* sounds = torvane::SoundManager::Instance();
    if (control == soundVolume_.get()) {
        if (!settings) return;
        // A volume is stored, applied to the sound manager and saved on each press, so the change
        // is heard while the menu is still open.
        settings->VolumeSound = soundVolume_->GetValue();
        if (sounds) sounds->SetEffectsVolume(settings->VolumeSound);
        settings->Save();
    } else if (control == musicVolume_.get()) {
        if (!settings) return;
        settings->VolumeMusic = musicVolume_->GetValue();
        if (sounds) sounds->SetMusicVolume(settings->VolumeMusic);
        settings->Save();
    } else if (control == returnToGameButton_.get()) {
        returnToGameButton_->Press();
        Show(false);
    } else if (control == returnToMenuButton_.get()) {
        // Show(false) leaves this flag alone, so the request survives the call below.
        returnToMenu_ = true;
        returnToMenuButton_->Press();
        Show(false);
    } else if (control == fullScreen_.get()) {
        const bool on = Flip(*fullScreen_);
        if (settings) settings->FullScreen = on;
        // The choice is saved before the screen mode changes, so it does not depend on how that
        // change goes.
        SaveSettings();
        ApplyFullScreen(on);
    } else if (control == advancedCursor_.get()) {
        const bool on = Flip(*advancedCursor_);
        if (settings) settings->AdvancedCursor = on;
        SaveSettings();
        // Cursor 1 goes with the switch on and cursor 0 with it off, and the change applies at
        // once.
        if (ViewManager* views = ViewManager::Instance()) views->SetCursor(on ? 1 : 0);
    } else if (control == showTutorial_.get()) {
        // Nothing is applied here; the flag only goes into the settings for others to read.
        const bool on = Flip(*showTutorial_);
        if (settings) settings->ShowTutorial = on;
        SaveSettings();
    }
}

// Only the two buttons are lit from here; the switches and sliders get no highlight from the menu.
void GameMenu::OnHighlight(Control* control) {
    if (control == returnToGameButton_.get()) returnToGameButton_->SetHighlight(true, false);
    if (control == returnToMenuButton_.get()) returnToMenuButton_->SetHighlight(true, false);
}

// Mirrors OnHighlight. Neither handler tests the state, so a button can also lose its highlight
// while the menu is hidden.
void GameMenu::OnUnhighlight(Control* control) {
    if (control == returnToGameButton_.get()) returnToGameButton_->SetHighlight(false, false);
    if (control == returnToMenuButton_.get()) returnToMenuButton_->SetHighlight(false, false);
}

}  // namespace vendrask
