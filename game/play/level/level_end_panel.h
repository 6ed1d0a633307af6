#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/state/state.h"
#include "game/shell/widgets/button_listener.h"
#include "game/shell/widgets/pointer_source.h"

namespace torvane {
class Animation;
class Node;
}  // namespace torvane

namespace vendrask {

class Button;
class Level;

// The panel that ends a level: it appears once the heroes' finish or death
// has played, counts up the statistics one line at a time and closes through
// one of its buttons (continue, restart or main menu). A level scene without
// the node of continue (won) or main menu (lost) lets Escape do what that
// button would, or the panel would never close.
class LevelEndPanel : public State<Level>, public PointerSource, public ButtonListener, public EventListener {
public:
    static constexpr int Appearing = 0;
    static constexpr int Counting = 1;
    static constexpr int Closing = 2;

    explicit LevelEndPanel(Level* level);
    ~LevelEndPanel() override;

    void Update(torvane::Fixed dt) override;
    int GetNext() override;

    void OnPress(Control* control) override;
    void OnHighlight(Control* control) override;
    void OnUnhighlight(Control* control) override;
    void OnEvent(torvane::EventPtr event) override;

    int GetMode() const { return mode_; }
    bool IsStarted() const { return started_; }
    Button* GetContinueButton() const { return continue_.get(); }
    Button* GetRestartButton() const { return restart_.get(); }
    Button* GetMainMenuButton() const { return main_menu_.get(); }

private:
    // A statistics line: the shown values count up to their targets.
    struct Item {
        torvane::Fixed shown;
        torvane::Fixed rate;
    };

    // Advances one line; false while it has not finished.
    bool CountPair(Item& done, Item& total, torvane::Fixed doneTarget, torvane::Fixed totalTarget,
                   torvane::Node* text, torvane::Node* shadow, torvane::Fixed dt);
    bool CountOne(Item& item, torvane::Fixed target, torvane::Node* text, torvane::Node* shadow,
                  const char16_t* suffix, torvane::Fixed dt);
    void SetRank();
    Button* MakeButton(const char16_t* nodeName);
    // Closes the panel, the level then restarting or not.
    void Close(bool restart);
    int HeroesScore() const;

    torvane::Node* monsters_text_ = nullptr;
    torvane::Node* monsters_shadow_ = nullptr;
    torvane::Node* bonuses_text_ = nullptr;
    torvane::Node* bonuses_shadow_ = nullptr;
    torvane::Node* percentage_text_ = nullptr;
    torvane::Node* percentage_shadow_ = nullptr;
    torvane::Node* score_text_ = nullptr;
    torvane::Node* score_shadow_ = nullptr;
    torvane::Animation* animation_ = nullptr;  // the level's; not owned
    Item monsters_killed_;
    Item monsters_total_;
    Item bonuses_collected_;
    Item bonuses_total_;
    Item percentage_;
    Item score_;
    torvane::Fixed percentage_target_;
    bool started_ = false;
    int mode_ = Appearing;
    std::unique_ptr<Button> continue_;
    std::unique_ptr<Button> restart_;
    std::unique_ptr<Button> main_menu_;
};

}  // namespace vendrask
