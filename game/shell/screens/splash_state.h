#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/screens/game_interface.h"
#include "game/shell/state/state.h"

namespace vendrask {

// One full-screen splash from the front of the owner's splash queue, shown
// until a left click; then the screen its request names follows, or the
// next splash when the request names another.
class SplashState : public State<GameInterface>, public EventListener {
public:
    explicit SplashState(GameInterface* owner);
    ~SplashState() override;

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    void OnEvent(torvane::EventPtr event) override;

    torvane::Scene* GetRoot() const { return root_.get(); }
    torvane::Camera* GetCamera() const { return camera_; }
    bool IsDone() const { return done_; }

private:
    std::unique_ptr<torvane::Scene> root_;
    torvane::Camera* camera_ = nullptr;  // not owned: it belongs to the scene
    std::unique_ptr<torvane::Animation> animation_;
    bool done_ = false;
    int next_ = GameInterface::kMainMenuScreen;
};

}  // namespace vendrask
