#pragma once

#include <memory>
#include <vector>

#include "engine/core/fixed.h"
#include "framework/anim/animation.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/screens/menu_screen_state.h"

namespace torvane {
class Node;
}

namespace vendrask {

// Pages through the help pages of the menu scene, one visible at a time,
// each with an animation of its own. It never changes the cursor.
class HelpState : public MenuScreenState, public EventListener {
public:
    explicit HelpState(GameInterface* owner);
    ~HelpState() override;

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    void OnPress(Control* control) override;
    void OnEvent(torvane::EventPtr event) override;

    // Moves by `delta` pages, staying within the first and the last.
    void SetPage(int delta);

    int GetPage() const { return page_; }
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    Button* GetButton(int index) const { return buttons_[index].get(); }

    enum ButtonIndex : int { kNext, kPrev, kClose };

private:
    torvane::Node* CurrentPage() const;

    int page_ = 0;
    std::vector<torvane::Node*> pages_;  // not owned: they belong to the menu scene
    std::vector<std::unique_ptr<torvane::Animation>> animations_;
};

}  // namespace vendrask
