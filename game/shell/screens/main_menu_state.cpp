/*
 * One table drives this screen: the constructor makes a button for each row of kButtons, and
 * OnPress uses the pressed button's index to find the row's target screen again. Presses don't
 * switch screens themselves but set next_, which GetNext reports to its caller. Another menu
 * screen is reported at once, while leaving the game waits until the screen animation has run back
 * to 0. The menu view has to be in place before animations are loaded or buttons added, since both
 * work on its scene.
 */
#include "game/shell/screens/main_menu_state.h"

#include "framework/scene/scene.h"
#include "framework/scene/scene_keys.h"
#include "framework/sound/sound_manager.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/ranks.h"
#include "game/shell/view/menu_view.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

namespace {

struct MenuButton {
    const char* node;
    int width;
    int height;
    const char* highlight;
    const char* press;
    int next;
};

// In the order the screen keeps them.
constexpr MenuButton kButtons[] = {
    {"main_play", 180, 50, "menu/animation/button_highlight", "menu/animation/button_press",
     GameInterface::kGameTypeScreen},
    {"main_players", 130, 35, "menu/animation/button_highlight", "menu/animation/button_press",
     GameInterface::kPlayersScreen},
    {"main_options", 130, 35, "menu/animation/button_highlight", "menu/animation/button_press",
     GameInterface::kOptionsScreen},
    {"main_highscore", 130, 35, "menu/animation/button_highlight", "menu/animation/button_press",
     GameInterface::kHighscoreScreen},
    {"main_help", 130, 35, "menu/animation/button_highlight", "menu/animation/button_press",
     GameInterface::kHelpScreen},
    {"main_exit", 130, 35, "menu/animation/button_highlight", "menu/animation/button_press",
     GameInterface::kExitScreen},
    {"rank_text_4", 220, 30, "menu/animation/text_highlight", "menu/animation/empty_press",
     GameInterface::kPlayersScreen},
};
// Index of main_exit in kButtons, and so in buttons_ too. A row added or removed before it must
// change this number, or OnPress would run Exit for another button.
constexpr size_t kExitButton = 5;

void SetNodeString(torvane::Node* root, const char* name, torvane::SceneKey key, const WString& value) {
    if (torvane::Node* node = root->FindByName(WString(name), true))
        node->SetString(torvane::Key(key), value);
}

}  // namespace

MainMenuState::MainMenuState(GameInterface* owner)
    : MenuScreenState(owner, GameInterface::kMainMenuScreen, kIdle) {
    // Every visit starts the sequence again; the game-type screen picks the level.
    LevelSequence::Instance()->SetCurrent(0);
    // A view that is already there means the player comes from another menu screen: the animation
    // is put at its end and the mode stays kIdle, so the menu stands at once.
    if (owner_->GetMenuView()) {
        LoadScreenAnimation("main.anim");
        if (animation_) animation_->SetProgress(Fixed(1));
    } else {
        mode_ = kOpening;
        // Set before LoadScreenAnimation, which binds the animation to this view's root.
        owner_->SetMenuView(
            std::make_unique<MenuView>(WString("menu/menu.scene"), WString("menu/animation/menu.anim")));
        LoadScreenAnimation("main.anim");
        if (animation_) animation_->SetProgress(Fixed());
        ViewManager::Instance()->StartRandomTransition();
        torvane::SoundManager::Instance()->PlayMusic(Constants::Instance()->MenuTheme);
    }
    // Added in table order, so that buttons_[i] always belongs to kButtons[i].
    for (const MenuButton& button : kButtons) {
        AddButton(button.node, Fixed(button.width), Fixed(button.height), button.highlight, button.press);
    }
    Profiles* profiles = Profiles::Instance();
    if (profiles->GetActive() >= 0) {
        const Profile profile = profiles->GetProfile(profiles->GetActive());
        const WString rank = Ranks::Instance()->GetName(profile.Score);
        torvane::Node* root = owner_->GetMenuView()->GetRoot();
        SetNodeString(root, "rank_text_2", torvane::SceneKey::String, rank);
        SetNodeString(root, "rank_text_2_shadow", torvane::SceneKey::String, rank);
        SetNodeString(root, "rank_text_3", torvane::SceneKey::String, profile.Name);
        SetNodeString(root, "rank_text_3_shadow", torvane::SceneKey::String, profile.Name);
        SetNodeString(root, "rank_picture", torvane::SceneKey::Source,
                      Ranks::Instance()->GetImageSmall(profile.Score));
    }
}

// While there are no profiles this overrides a target that a press has set before. Exit is spared,
// because it has already left kIdle.
void MainMenuState::Update(Fixed dt) {
    UpdateViewAndControls(dt);
    UpdateScreenAnimation(dt);
    // Without a profile the player is sent to make one once the menu stands.
    if (mode_ == kIdle && Profiles::Instance()->GetCount() == 0) next_ = GameInterface::kPlayersScreen;
}

int MainMenuState::GetNext() {
    if (owner_->GetQuit()) return GameInterface::kExitScreen;
    // At time 0.3 the answer is still the main menu, at 0 it is the exit. AnimationTime gives 0
    // without an animation, so a missing file does not hold the exit back.
    if (next_ == GameInterface::kExitScreen) {
        return AnimationTime() == Fixed() ? GameInterface::kExitScreen : GameInterface::kMainMenuScreen;
    }
    return next_;
}

void MainMenuState::OnPress(Control* control) {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].get() != control) continue;
        buttons_[i]->Press();
        if (i == kExitButton) {
            Exit();
            return;
        }
        next_ = kButtons[i].next;
        return;
    }
}

// The mode matters as much as next_: kClosing is what runs the animation back to the 0 that
// GetNext waits for.
void MainMenuState::Exit() {
    mode_ = kClosing;
    torvane::SoundManager::Instance()->PlayMusic(WString());
    next_ = GameInterface::kExitScreen;
}

void MainMenuState::OnEvent(torvane::EventPtr event) {
    // A scene without the exit button would leave closing the window as the
    // only way out of the game.
    if (event && EscapeStandsFor(*buttons_[kExitButton], *event)) Exit();
}

}  // namespace vendrask
