#pragma once

#include <functional>
#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/list.h"
#include "game/shell/screens/splash_request.h"
#include "game/shell/state/state_machine.h"

namespace vendrask {

class Heroes;
class MenuView;

// The screen state machine: its states are the front end's screens and the
// game screen. Besides the current screen it keeps what the screens hand on
// to each other.
class GameInterface : public StateMachine<GameInterface> {
public:
    enum Screen : int {
        kExitScreen = 0,
        kMainMenuScreen = 1,
        kMapScreen = 2,
        kGameScreen = 3,
        kOptionsScreen = 4,
        kPlayersScreen = 5,
        kGameTypeScreen = 6,
        kHighscoreScreen = 7,
        kSplashScreen = 8,
        kHelpScreen = 9,
        kTutorialScreen = 10,
        kLoadingScreen = 11,
    };

    // The heroes' class belongs to the gameplay; whoever hands them over,
    // where that class is complete, also hands over how they are deleted.
    using HeroesPtr = std::unique_ptr<Heroes, void (*)(Heroes*)>;

    // Starts on the loading screen, which draws its first frame here.
    GameInterface();
    ~GameInterface() override;

    // Updates the current screen, then moves to the screen it names.
    bool Update(torvane::Fixed dt);
    // False once the exit screen is current.
    bool IsRunning() const;

    // Set on a close request or Alt+F4; every screen then names the exit.
    bool GetQuit() const { return quit_; }
    void SetQuit(bool quit) { quit_ = quit; }

    Heroes* GetHeroes() const { return heroes_.get(); }
    // Deletes the heroes held before.
    void SetHeroes(HeroesPtr heroes) { heroes_ = std::move(heroes); }

    MenuView* GetMenuView() const { return menuView_.get(); }
    // Deletes the menu view held before; null releases it.
    void SetMenuView(std::unique_ptr<MenuView> menuView);

    // The game screen plays a level, which the shell does not know; the
    // program registers how it is built. Until then the screen is unknown.
    using GameScreenMaker = std::unique_ptr<State<GameInterface>> (*)(GameInterface* owner);
    static void SetGameScreenMaker(GameScreenMaker maker) { gameScreenMaker_ = maker; }

    // First in, first out: the game screen appends, the splash screen takes
    // the front one.
    torvane::List<SplashRequest>& GetSplashQueue() { return splashQueue_; }

    // Told of every screen built, the exit included, so that runs of the whole
    // program can follow the screens and look into them. Empty: nobody.
    using ScreenObserver = std::function<void(GameInterface& screens)>;
    static void SetScreenObserver(ScreenObserver observer) { screenObserver_ = std::move(observer); }

protected:
    // Builds the first screen given instead of the loading screen.
    explicit GameInterface(int firstScreen);

    std::unique_ptr<State<GameInterface>> CreateState(const int& id) override;

private:
    void ChangeScreen(int id);

    static GameScreenMaker gameScreenMaker_;
    static inline ScreenObserver screenObserver_;

    bool quit_ = false;
    HeroesPtr heroes_{nullptr, nullptr};
    std::unique_ptr<MenuView> menuView_;
    torvane::List<SplashRequest> splashQueue_;
};

}  // namespace vendrask
