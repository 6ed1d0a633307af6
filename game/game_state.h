#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/screens/game_interface.h"
#include "game/shell/state/state.h"

namespace vendrask {

class GameInfo;
class GameMenu;
class Level;

// The screen one level is played on. It lends the level the run's heroes,
// its display and its pause menu, and once the level is over it keeps the
// books of the whole game: the highscore table, the level sequence and the
// active profile, and which screen follows.
class GameState : public State<GameInterface>, public EventListener {
public:
    explicit GameState(GameInterface* owner);
    ~GameState() override;

    // Lets the screen state machine build this screen as its game screen.
    static void Register();

    // The pause menu, while it shows, freezes the level.
    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    // Escape opens and closes the pause menu during the intro and the play.
    void OnEvent(torvane::EventPtr event) override;

    Level* GetLevel() const { return level_.get(); }
    GameInfo* GetGameInfo() const { return gameInfo_.get(); }
    GameMenu* GetGameMenu() const { return gameMenu_.get(); }

private:
    // A highscore entry when the game ended here, won or lost, and it qualifies.
    void EnterHighscore();
    void ResetActiveProfile();
    // "Can not read <file>." for the level file or its scenery file, as the
    // program reports the files it cannot start without; "level <n>" for a
    // level without a file name.
    void ReportUnreadableLevel();
    // The level and its scenery file read: one whose scenery does not would
    // be played unseen.
    bool Playable() const;

    std::unique_ptr<GameMenu> gameMenu_;
    std::unique_ptr<GameInfo> gameInfo_;
    std::unique_ptr<Level> level_;
};

}  // namespace vendrask
