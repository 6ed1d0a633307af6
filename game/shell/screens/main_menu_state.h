#pragma once

#include "game/shell/events/event_listener.h"
#include "game/shell/screens/menu_screen_state.h"

namespace vendrask {

// The hub of the front end: six buttons, the active player's name and rank,
// and the rank line itself as a way to the players screen. It builds the
// menu view when it finds none. Keys do nothing here, but for Escape in a
// scene without the exit button.
class MainMenuState : public MenuScreenState, public EventListener {
public:
    explicit MainMenuState(GameInterface* owner);

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    void OnPress(Control* control) override;
    void OnEvent(torvane::EventPtr event) override;

private:
    void Exit();

    int next_ = GameInterface::kMainMenuScreen;
};

}  // namespace vendrask
