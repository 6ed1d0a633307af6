#pragma once

#include <memory>

#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

// A scene that plays its animation once where it was placed and is gone when
// the animation ends. It never collides.
class Explosion : public GameObject {
public:
    Explosion();
    ~Explosion() override;

    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    GameObject* Clone() override;
    // Until the animation reaches its end; an explosion whose animation did
    // not load has nothing to play and is over at once.
    bool IsAlive() override;
    void OnAddedToLevel() override;
    const torvane::FrameRect* GetCollisionBox() override { return nullptr; }
    bool MayCollide() const override { return false; }
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

private:
    Explosion(const Explosion& other);

    torvane::WString sceneFile_;
    torvane::WString lifeFile_;
    torvane::Scene root_;
    torvane::Node* node_ = nullptr;
    std::unique_ptr<torvane::Animation> anim_;
};

}  // namespace vendrask
