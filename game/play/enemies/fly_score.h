#pragma once

#include <memory>

#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/motion/path.h"
#include "framework/scene/scene.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

// The points a destroyed enemy gave, as text with a shadow, carried along a
// path while its life animation plays; gone when that animation ends. It
// takes part in no collision.
class FlyScore : public GameObject {
public:
    FlyScore();
    ~FlyScore() override;

    bool OnSetText(Message* message) override;
    bool OnTimeScale(Message* message) override;
    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    GameObject* Clone() override;
    // While the life animation has not reached its end; without one (no path,
    // or a file that did not load) the score is over at once.
    bool IsAlive() override;
    void OnAddedToLevel() override;
    const torvane::FrameRect* GetCollisionBox() override { return nullptr; }
    bool MayCollide() const override { return false; }

    void OnCollideColumnZone(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideFlyScore(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideBoss(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideBubble(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMachineJump(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMachineFly(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMachineGround(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideHeroes(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideBonus(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideExplosion(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMonsterFire(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMonster(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideBullet(GameObject* other, const torvane::FixedVector* position) override;
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

    // Moves the text node with the object.
    void SetPosition(const torvane::FixedVector* position);

    torvane::Fixed GetTimeScale() const { return timeScale_; }

private:
    FlyScore(const FlyScore& other);

    torvane::WString sceneFile_;
    torvane::WString lifeFile_;
    torvane::Scene root_;
    torvane::Node* textNode_ = nullptr;
    torvane::Node* shadowNode_ = nullptr;
    std::unique_ptr<torvane::Animation> life_;
    std::unique_ptr<torvane::Path> path_;
    torvane::Fixed timeScale_ = torvane::Fixed(1);
    torvane::Fixed timeScaleLeft_;
};

}  // namespace vendrask
