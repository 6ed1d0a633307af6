/*
 * Lets the player restart or continue the active profile's game and leads on to the map. A press
 * stores the destination in next_ and sets the closing mode; GetNext goes on naming this screen
 * until the animation time is zero. With no progress, GetNext names the map at once and the screen
 * animation is not advanced.
 */
#include "game/shell/screens/game_type_state.h"

#include "engine/app/input_event.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/data/profiles.h"

namespace vendrask {

using torvane::Fixed;

namespace {

// These values index buttons_, so their order must match the AddButton calls in the constructor.
enum ButtonIndex : size_t { kNew, kContinue, kClose };

Profile ActiveProfile() {
    return Profiles::Instance()->GetProfile(Profiles::Instance()->GetActive());
}

}  // namespace

GameTypeState::GameTypeState(GameInterface* owner)
    : MenuScreenState(owner, GameInterface::kGameTypeScreen, kOpening) {
    LoadScreenAnimation("game_type.anim");
    AddButton("game_type_new", Fixed(110), Fixed(35));
    AddButton("game_type_continue", Fixed(110), Fixed(35), "menu/animation/button_highlight",
              "menu/animation/button_press", "menu/animation/button_disable");
    AddButton("game_type_close", Fixed(110), Fixed(35));
    // Taken once: when kNew replaces the profile, the flag stays true, so GetNext still waits for
    // the closing animation.
    hasProgress_ = ActiveProfile().Level > 0;
}

GameTypeState::~GameTypeState() = default;

void GameTypeState::Update(Fixed dt) {
    UpdateViewAndControls(dt);
    if (hasProgress_) UpdateScreenAnimation(dt);
}

int GameTypeState::GetNext() {
    if (owner_->GetQuit()) return GameInterface::kExitScreen;
    if (!hasProgress_) {
        LevelSequence::Instance()->SetCurrent(ActiveProfile().Level);
        return GameInterface::kMapScreen;
    }
    if (mode_ == kClosing && AnimationTime() == Fixed()) return next_;
    return GameInterface::kGameTypeScreen;
}

void GameTypeState::OnPress(Control* control) {
    if (control == buttons_[kNew].get()) {
        Profiles* profiles = Profiles::Instance();
        // The fresh profile takes over just the old name; its other fields start from Profile's
        // defaults, and it overwrites the active slot before Save.
        Profile fresh;
        fresh.Name = ActiveProfile().Name;
        profiles->SetProfile(fresh, profiles->GetActive());
        profiles->Save();
        LevelSequence::Instance()->SetCurrent(fresh.Level);
        next_ = GameInterface::kMapScreen;
    } else if (control == buttons_[kContinue].get()) {
        LevelSequence::Instance()->SetCurrent(ActiveProfile().Level);
        next_ = GameInterface::kMapScreen;
    } else if (control == buttons_[kClose].get()) {
        next_ = GameInterface::kMainMenuScreen;
    } else {
        return;
    }
    static_cast<Button*>(control)->Press();
    mode_ = kClosing;
}

void GameTypeState::OnEvent(torvane::EventPtr event) {
    if (event->type != torvane::kEventDown) return;
    if (static_cast<const torvane::InputEvent&>(*event).code != 27) return;
    mode_ = kClosing;
    next_ = GameInterface::kMainMenuScreen;
}

}  // namespace vendrask
