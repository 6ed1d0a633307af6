/*
 * Runs the shell as a machine of screens, one current at a time, and owns what screens share, such
 * as the menu view. Update advances the current screen and then switches to the one it names as
 * next; ChangeScreen switches at once. Both go through ChangeState and tell the screen observer
 * only when a change took place. CreateState maps a screen's id to a new state object.
 */
#include "game/shell/screens/game_interface.h"

#include "game/shell/screens/game_type_state.h"
#include "game/shell/screens/help_state.h"
#include "game/shell/screens/highscore_state.h"
#include "game/shell/screens/loading_state.h"
#include "game/shell/screens/main_menu_state.h"
#include "game/shell/screens/map_state.h"
#include "game/shell/screens/options_state.h"
#include "game/shell/screens/players_state.h"
#include "game/shell/screens/splash_state.h"
#include "game/shell/screens/tutorial_state.h"
#include "game/shell/view/menu_view.h"

namespace vendrask {

// Shared by all instances. While it is null, a request for kGameScreen ends in the throw of
// CreateState.
GameInterface::GameScreenMaker GameInterface::gameScreenMaker_ = nullptr;

GameInterface::GameInterface() : GameInterface(kLoadingScreen) {}

GameInterface::GameInterface(int firstScreen) {
    ChangeScreen(firstScreen);
}

// Uses ChangeState rather than ChangeScreen, so the observer is not called from here with an
// object that is being destroyed.
GameInterface::~GameInterface() {
    // The current screen goes first: a level still holds the heroes it was
    // lent, and a menu screen's animation is bound to the menu view's nodes.
    // At the normal end this only replaces the exit screen by another.
    if (GetState() && GetState()->GetId() != kExitScreen) ChangeState(kExitScreen);
    splashQueue_.Clear();
    menuView_.reset();
    heroes_.reset();
}

bool GameInterface::Update(torvane::Fixed dt) {
    State<GameInterface>* screen = GetState();
    if (!screen) return false;
    screen->Update(dt);
    // The state is fetched again instead of using `screen`, because the update may itself have
    // changed the screen through ChangeScreen, leaving the old pointer stale.
    const bool changed = ChangeState(GetState()->GetNext());
    if (changed && screenObserver_) screenObserver_(*this);
    return changed;
}

void GameInterface::ChangeScreen(int id) {
    if (ChangeState(id) && screenObserver_) screenObserver_(*this);
}

bool GameInterface::IsRunning() const {
    return GetState() && GetState()->GetId() != kExitScreen;
}

// Takes ownership; a view held before is destroyed.
void GameInterface::SetMenuView(std::unique_ptr<MenuView> menuView) {
    menuView_ = std::move(menuView);
}

std::unique_ptr<State<GameInterface>> GameInterface::CreateState(const int& id) {
    switch (id) {
        case kExitScreen:
            // The exit screen needs no behaviour of its own, so the plain base state serves;
            // IsRunning recognises it by its id.
            return std::make_unique<State<GameInterface>>(this, id);
        case kMainMenuScreen:
            return std::make_unique<MainMenuState>(this);
        case kMapScreen:
            return std::make_unique<MapState>(this);
        case kGameScreen:
            if (gameScreenMaker_) return gameScreenMaker_(this);
            break;
        case kGameTypeScreen:
            return std::make_unique<GameTypeState>(this);
        case kOptionsScreen:
            return std::make_unique<OptionsState>(this);
        case kPlayersScreen:
            return std::make_unique<PlayersState>(this);
        case kHighscoreScreen:
            return std::make_unique<HighscoreState>(this);
        case kSplashScreen:
            return std::make_unique<SplashState>(this);
        case kHelpScreen:
            return std::make_unique<HelpState>(this);
        case kTutorialScreen:
            return std::make_unique<TutorialState>(this);
        case kLoadingScreen:
            return std::make_unique<LoadingState>(this);
    }
    // Reached by an unknown id or a game screen without a maker. What is thrown is a string
    // literal, so a handler has to catch const char*, not std::exception.
    throw "GameInterface: Unknown state change";
}

}  // namespace vendrask
