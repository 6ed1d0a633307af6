#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/screens/game_interface.h"
#include "game/shell/state/state.h"

namespace torvane {
class Camera;
}

namespace vendrask {

// The first screen: shows its own scene at once, then mounts every other
// resource, checks that every level's map can be shown, and waits for any
// key or mouse button before it makes the run's heroes and hands over to the
// main menu.
class LoadingState : public State<GameInterface>, public EventListener {
public:
    // The heroes' class belongs to the gameplay, built above this library:
    // the program names how they are made from their file before the first
    // screen is built. Without a maker the run has no heroes; a maker that
    // makes none means their file did not load, and the game cannot go on.
    using HeroesMaker = GameInterface::HeroesPtr (*)(const torvane::WString& file);
    static void SetHeroesMaker(HeroesMaker maker) { heroes_maker_ = maker; }

    // Draws one frame of the loading scene before it mounts the resources.
    explicit LoadingState(GameInterface* owner);
    ~LoadingState() override;

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    void OnEvent(torvane::EventPtr event) override;

    torvane::Scene* GetRoot() const { return root_.get(); }
    torvane::Camera* GetCamera() const { return camera_; }

private:
    // False, with the player told, when the archive is there but does not
    // load: the screen then ends the run.
    bool MountArchive(const torvane::WString& name);
    // The scenes of the menus, of every level's map, of the level and of
    // the pause menu, and the in-game display's file must read, or the
    // screen ends the run with the player told which one did not.
    void CheckPlayFiles();

    static inline HeroesMaker heroes_maker_ = nullptr;

    std::unique_ptr<torvane::Scene> root_;
    torvane::Camera* camera_ = nullptr;  // belongs to the scene
    std::unique_ptr<torvane::Animation> animation_;
    bool key_pressed_ = false;
    bool unreadable_ = false;
};

}  // namespace vendrask
