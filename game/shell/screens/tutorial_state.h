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
#include "game/shell/widgets/switch.h"

namespace vendrask {

// The tutorial before a game: three animated scenes under a fourth that
// holds an ok button and a switch that turns the tutorial off for later
// games. Keys do nothing here, unless the scene lacks its ok button: Escape
// then does what ok would, or nothing would lead on.
class TutorialState : public State<GameInterface>,
                      public ButtonListener,
                      public PointerSource,
                      public EventListener {
public:
    static constexpr int kScenes = 4;

    explicit TutorialState(GameInterface* owner);
    ~TutorialState() override;

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    void OnPress(Control* control) override;
    void OnHighlight(Control* control) override;
    void OnUnhighlight(Control* control) override;
    void OnEvent(torvane::EventPtr event) override;

    Button* GetOkButton() const { return ok_.get(); }
    Switch* GetSwitch() const { return doNotShow_.get(); }
    // 0 is the scene with the controls, 1 to 3 the tutorial's own.
    torvane::Camera* GetSceneCamera(int index) const { return cameras_[index]; }

private:
    // Keeps or turns off the tutorial as the switch says; the game follows.
    void Accept();

    std::unique_ptr<torvane::Scene> scenes_[kScenes];
    torvane::Camera* cameras_[kScenes] = {};  // not owned: they belong to the scenes
    std::unique_ptr<torvane::Animation> animations_[kScenes - 1];
    int next_ = GameInterface::kTutorialScreen;
    std::unique_ptr<Button> ok_;
    std::unique_ptr<Switch> doNotShow_;
};

}  // namespace vendrask
