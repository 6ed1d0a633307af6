#pragma once

#include "game/shell/events/event_listener.h"
#include "game/shell/screens/menu_screen_state.h"

namespace vendrask {

// A new game or the active profile's game continued; a profile with nothing
// to continue passes straight on to the map without the screen showing.
class GameTypeState : public MenuScreenState, public EventListener {
public:
    explicit GameTypeState(GameInterface* owner);
    ~GameTypeState() override;

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    void OnPress(Control* control) override;
    void OnEvent(torvane::EventPtr event) override;

    bool HasProgress() const { return hasProgress_; }

private:
    bool hasProgress_ = false;
    int next_ = GameInterface::kGameTypeScreen;
};

}  // namespace vendrask
