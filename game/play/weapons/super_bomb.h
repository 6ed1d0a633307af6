#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

// The heroes' emergency weapon: on its first update every living enemy takes
// its damage at once and the screen gives a big shake; it then lives while
// its animation plays. It has no collision kind and no box.
class SuperBomb : public GameObject {
public:
    SuperBomb();
    ~SuperBomb() override;

    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    GameObject* Clone() override;
    bool IsAlive() override;
    void OnAddedToLevel() override;
    const torvane::FrameRect* GetCollisionBox() override { return nullptr; }
    bool MayCollide() const override { return false; }
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

    int32_t GetDamage() const { return damage_; }
    bool HasGoneOff() const { return goneOff_; }
    torvane::Node* GetNode() const { return bombNode_; }

protected:
    SuperBomb(const SuperBomb& other);

private:
    torvane::WString sceneFile_;
    torvane::WString lifeFile_;
    int32_t damage_ = 0;
    torvane::Scene root_;
    torvane::Node* bombNode_ = nullptr;
    std::unique_ptr<torvane::Animation> life_;
    bool goneOff_ = false;
};

}  // namespace vendrask
