/*
 * Each switch and slider here stands for one field of Settings. The constructor reloads the
 * settings and fills the controls from them; OnPress carries a changed control back to its field,
 * applies it and saves. The tables below and the enums in the header share one order, so one index
 * picks a control, its nodes and its field. The volumes are copied unchanged, while the mouse
 * factor is mapped over the range in Constants in both directions. The close button and Escape
 * both set kClosing, and GetNext names the main menu once the screen has closed.
 */
#include "game/shell/screens/options_state.h"

#include "engine/app/input_event.h"
#include "framework/scene/scene.h"
#include "framework/sound/sound_manager.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/settings.h"
#include "game/shell/view/menu_view.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

namespace {

// The member pointer lets one loop and one assignment serve every switch:
// settings->*kSwitches[0].setting is settings->FullScreen.
struct SwitchPlace {
    const char* node;
    bool Settings::*setting;
};
// Rows must stay in the order of SwitchIndex.
constexpr SwitchPlace kSwitches[OptionsState::kSwitchCount] = {
    {"full_screen", &Settings::FullScreen},
    {"advanced_cursor", &Settings::AdvancedCursor},
    {"show_tutorial", &Settings::ShowTutorial},
};

struct SliderPlace {
    const char* track;
    const char* thumb;
};
// Rows must stay in the order of SliderIndex. The scene's nodes whose names end in _track fill the
// thumb field.
constexpr SliderPlace kSliders[OptionsState::kSliderCount] = {
    {"volume_music", "volume_music_track"},
    {"volume_sound", "volume_sound_track"},
    {"mouse_sensivity", "mouse_sensivity_track"},
};

// Gives null when the view, its root or the node is absent.
torvane::Node* MenuNode(GameInterface* owner, const char* name) {
    MenuView* view = owner->GetMenuView();
    return view && view->GetRoot() ? view->GetRoot()->FindByName(WString(name), true) : nullptr;
}

void SaveSettings() {
    if (Settings::Instance()) Settings::Instance()->Save();
}

}  // namespace

OptionsState::OptionsState(GameInterface* owner)
    : MenuScreenState(owner, GameInterface::kOptionsScreen, kOpening) {
    LoadScreenAnimation("options.anim");
    // Must be the first button added, since GetCloseButton takes the front of buttons_.
    AddButton("options_close", Fixed(110), Fixed(35));
    MenuView* view = owner_->GetMenuView();
    for (int i = 0; i < kSwitchCount; ++i) {
        switches_[i] = std::make_unique<Switch>(view, this, MenuNode(owner_, kSwitches[i].node), Fixed(30),
                                                Fixed(30), WString("menu/animation/button_switch"));
    }
    for (int i = 0; i < kSliderCount; ++i) {
        sliders_[i] = std::make_unique<Slider>(view, this, MenuNode(owner_, kSliders[i].track),
                                               MenuNode(owner_, kSliders[i].thumb), Fixed(136), Fixed(40),
                                               false, WString("menu/animation/button_slide"));
    }
    Settings* settings = Settings::Instance();
    // By now every control exists, so Update can run over them even without settings.
    if (!settings) return;
    // What the file holds now, which the player may have edited meanwhile.
    settings->Load();
    sliders_[kSoundVolume]->SetValue(settings->VolumeSound);
    sliders_[kMusicVolume]->SetValue(settings->VolumeMusic);
    sliders_[kMouseSensivity]->SetValue(ValueFromSensivity(settings->MouseSensivity));
    for (int i = 0; i < kSwitchCount; ++i) switches_[i]->SetChecked(settings->*kSwitches[i].setting, true);
}

OptionsState::~OptionsState() = default;

// With a range of 0.5 to 2.5, a slider at 0.25 gives 0.5 + 2.0 * 0.25 = 1.0, and
// ValueFromSensivity turns 1.0 back into 0.25. Without constants both pass their argument through,
// so they still undo each other.
Fixed OptionsState::SensivityFromValue(Fixed value) {
    const Constants* constants = Constants::Instance();
    if (!constants) return value;
    return constants->CursorKoefMin + (constants->CursorKoefMax - constants->CursorKoefMin) * value;
}

Fixed OptionsState::ValueFromSensivity(Fixed sensivity) {
    const Constants* constants = Constants::Instance();
    if (!constants) return sensivity;
    // An empty range (possible from the constants file) divides to 0.
    return (sensivity - constants->CursorKoefMin) * Fixed(1) /
           (constants->CursorKoefMax - constants->CursorKoefMin);
}

void OptionsState::StoreSensivity(Settings& settings) const {
    // Without a range a factor can steer in, the slider stands for nothing:
    // the stored factor stays rather than becoming 0.
    const Constants* constants = Constants::Instance();
    if (constants && !constants->HasCursorRange()) return;
    settings.MouseSensivity = SensivityFromValue(sliders_[kMouseSensivity]->GetValue());
}

void OptionsState::Update(Fixed dt) {
    UpdateViewAndControls(dt);
    // The base class knows only buttons_, so the switches and sliders need loops of their own.
    for (const std::unique_ptr<Switch>& control : switches_) control->Update(dt);
    for (const std::unique_ptr<Slider>& control : sliders_) control->Update(dt);
    UpdateScreenAnimation(dt);
}

int OptionsState::GetNext() {
    return CommonNext(GameInterface::kMainMenuScreen);
}

// Sliders report here as well as buttons and switches. The close button is tested before the
// settings, so the screen can be left without them.
void OptionsState::OnPress(Control* control) {
    if (control == GetCloseButton()) {
        GetCloseButton()->Press();
        mode_ = kClosing;
        return;
    }
    Settings* settings = Settings::Instance();
    if (!settings) return;
    torvane::SoundManager* sound = torvane::SoundManager::Instance();
    if (control == sliders_[kSoundVolume].get()) {
        settings->VolumeSound = sliders_[kSoundVolume]->GetValue();
        if (sound) sound->SetEffectsVolume(settings->VolumeSound);
    } else if (control == sliders_[kMusicVolume].get()) {
        settings->VolumeMusic = sliders_[kMusicVolume]->GetValue();
        if (sound) sound->SetMusicVolume(settings->VolumeMusic);
    } else if (control == sliders_[kMouseSensivity].get()) {
        StoreSensivity(*settings);
    } else {
        // Only a switch is left to find; a control that matches none ends the call with nothing
        // changed or saved.
        int index = 0;
        while (index < kSwitchCount && control != switches_[index].get()) ++index;
        if (index == kSwitchCount) return;
        Switch* flipped = switches_[index].get();
        flipped->SetChecked(!flipped->IsChecked(), false);
        settings->*kSwitches[index].setting = flipped->IsChecked();
        SaveSettings();
        // ShowTutorial needs no action now: the map screen reads it when a level is started.
        if (index == kFullScreen) {
            ApplyFullScreen(settings->FullScreen);
        } else if (index == kAdvancedCursor && ViewManager::Instance()) {
            // Set directly, because SetAdvancedCursor acts only with the advanced cursor on and
            // could not bring the plain arrow back.
            ViewManager::Instance()->SetCursor(settings->AdvancedCursor ? ViewManager::kCursorNormal
                                                                        : ViewManager::kCursorArrow);
        }
        // The switch has been saved above; the save below is for the sliders.
        return;
    }
    SaveSettings();
}

void OptionsState::OnEvent(torvane::EventPtr event) {
    if (event->type != torvane::kEventDown) return;
    if (static_cast<const torvane::InputEvent&>(*event).code != 27) return;
    // Takes the sliders as they stand, so a position not yet reported through OnPress is kept too.
    // Switches are saved at their press and need nothing here.
    if (Settings* settings = Settings::Instance()) {
        settings->VolumeMusic = sliders_[kMusicVolume]->GetValue();
        settings->VolumeSound = sliders_[kSoundVolume]->GetValue();
        StoreSensivity(*settings);
        settings->Save();
    }
    mode_ = kClosing;
}

}  // namespace vendrask
