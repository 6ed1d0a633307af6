#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/motion/path.h"
#include "framework/scene/scene.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

// A shot of the heroes or of the enemies that flies along its path through
// the level's collision test and dies on what it hits by rules that depend
// on its side. It deals no damage itself: what it hits reads its damage.
class Bullet : public GameObject {
public:
    // The sides a bullet fires for ("Owner" "Good" and "Bad").
    static constexpr int32_t OwnerHeroes = 0;
    static constexpr int32_t OwnerEnemies = 1;

    Bullet();
    // A heroes' bullet tells the level whether it hit something or left the
    // field.
    ~Bullet() override;

    bool OnTimeScale(Message* message) override;
    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    GameObject* Clone() override;
    bool IsHeroesOwn() const override { return side_ == OwnerHeroes; }
    bool IsAlive() override;
    // Without a path the bullet never comes alive.
    void OnAddedToLevel() override;
    const torvane::FrameRect* GetCollisionBox() override;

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

    // The side the bullet fires for (OwnerHeroes or OwnerEnemies); hides the
    // base's owner object, which bullets never have.
    int32_t GetOwner() const { return side_; }
    int32_t GetDamage() const { return damage_; }
    // Moves the node with the object.
    void SetPosition(const torvane::FixedVector* position);

    torvane::Fixed GetTimeScale() const { return timeScale_; }

private:
    Bullet(const Bullet& other);

    // Takes the position it is given.
    void Pass(const torvane::FixedVector* position);
    void Die() { alive_ = false; }
    // Passes, or dies when it fires for the heroes.
    void StopWhenHeroes(const torvane::FixedVector* position);

    torvane::WString sceneFile_;
    torvane::WString lifeFile_;
    torvane::WString explosionOnDie_;
    torvane::Scene root_;
    torvane::Node* node_ = nullptr;
    std::unique_ptr<torvane::Animation> lifeAnim_;
    int32_t side_ = OwnerHeroes;
    bool alive_ = false;
    int32_t damage_ = 0;
    torvane::FrameRect collisionBox_;
    std::unique_ptr<torvane::Path> path_;
    torvane::Fixed timeScale_ = torvane::Fixed(1);
    torvane::Fixed timeScaleLeft_;
};

}  // namespace vendrask
