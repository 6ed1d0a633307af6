#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/screens/game_interface.h"
#include "game/shell/state/state.h"
#include "game/shell/widgets/button.h"
#include "game/shell/widgets/button_listener.h"
#include "game/shell/widgets/pointer_source.h"

namespace torvane {
class Node;
}

namespace vendrask {

// The map of the current location before a level: tells the story before
// the very first level, then starts the level by its start button or by a
// click on the location's arrow. It has a scene of its own, so it lets the
// menus' shared view go.
class MapState : public State<GameInterface>,
                 public EventListener,
                 public ButtonListener,
                 public PointerSource {
public:
    explicit MapState(GameInterface* owner);
    ~MapState() override;

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    void OnEvent(torvane::EventPtr event) override;
    void OnPress(Control* control) override;
    void OnHighlight(Control* control) override;
    void OnUnhighlight(Control* control) override;

    torvane::Scene* GetRoot() const { return root_.get(); }
    torvane::Animation* GetMapAnimation() const { return mapAnimation_.get(); }
    torvane::Animation* GetLocationAnimation() const { return locationAnimation_.get(); }
    torvane::Animation* GetHistoryAnimation() const { return historyAnimation_.get(); }
    Button* GetStartButton() const { return start_.get(); }
    Button* GetMenuButton() const { return menu_.get(); }
    Button* GetContinueButton() const { return continue_.get(); }
    bool CameFromMenu() const { return cameFromMenu_; }
    // Before the first level of the sequence, until it is put away.
    bool TellingStory() const;

private:
    // The tutorial comes first only on the way from the menus.
    int StartScreen() const;

    int next_ = GameInterface::kMapScreen;
    std::unique_ptr<torvane::Scene> root_;
    std::unique_ptr<torvane::Animation> mapAnimation_;
    std::unique_ptr<torvane::Animation> locationAnimation_;
    std::unique_ptr<torvane::Animation> historyAnimation_;
    std::unique_ptr<Button> start_;
    std::unique_ptr<Button> menu_;
    std::unique_ptr<Button> continue_;
    torvane::Node* arrow_ = nullptr;  // not owned; may be absent
    bool continuePressed_ = false;
    bool cameFromMenu_ = false;
};

}  // namespace vendrask
