#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/screens/menu_screen_state.h"
#include "game/shell/widgets/slider.h"

namespace torvane {
class Node;
}

namespace vendrask {

// The highscore table kept on this computer, five rows at a time, scrolled
// by a vertical slider whose top stands for the top of the table.
class HighscoreState : public MenuScreenState, public EventListener {
public:
    enum ButtonIndex : int { kClose, kPersonal, kOnline, kSliderUp, kSliderDown };
    static constexpr int kRows = 5;
    // 0.1 in 16.16, truncated.
    static constexpr torvane::Fixed kStep = torvane::Fixed::FromRaw(6553);

    explicit HighscoreState(GameInterface* owner);
    ~HighscoreState() override;

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    void OnPress(Control* control) override;
    void OnEvent(torvane::EventPtr event) override;

    // Fills the rows from the scroll position: 0 the top of the table, 1.0
    // its bottom.
    void ShowPage(torvane::Fixed position);

    Button* GetButton(int index) const { return buttons_[index].get(); }
    Slider* GetSlider() const { return slider_.get(); }

private:
    std::unique_ptr<Slider> slider_;
    torvane::Node* rows_[kRows] = {};  // not owned: they belong to the menu scene
};

}  // namespace vendrask
