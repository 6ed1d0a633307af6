#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

class Bullet;

// What the heroes shoot: it flies where its formation moves it, passes
// through everything but bullets, gives score, a floating score and an
// explosion when destroyed, and hurts the heroes when it leaves the field
// alive on their side.
class Monster : public GameObject {
public:
    Monster();
    // Tells the display and the level; a monster that is gone alive on the
    // heroes' side (x above 0) deals its damage to them.
    ~Monster() override;

    bool OnCollectMonsters(Message* message) override;
    bool OnDamage(Message* message) override;
    // Counts as one monster, unless its formation counted it already.
    bool OnCountQuery(Message* message) override;
    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    GameObject* Clone() override;
    // Once it has entered the monster field, only while it stays inside.
    bool IsAlive() override;
    bool MovesOnlyWhenCarried() const override { return true; }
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

    // Takes damage at a position; `bullet` (or null) places the damage
    // explosion halfway to it.
    void Hit(int32_t damage, const torvane::FixedVector* position, Bullet* bullet);
    // The box of its collision size, centred on its position, overlaps the
    // screen.
    bool IsOnScreen() const;
    void SetPosition(const torvane::FixedVector* position);

    int32_t GetLife() const { return life_; }
    int32_t GetScore() const { return score_; }
    int32_t GetDamage() const { return damage_; }
    int32_t GetDurability() const { return durability_; }
    bool HasEntered() const { return entered_; }
    const torvane::Animation* GetLifeAnimation() const { return lifeAnim_.get(); }

protected:
    explicit Monster(const char16_t* rootName);
    Monster(const Monster& other, const char16_t* rootName);

    // The monster field contains the position, edges included.
    bool InField() const;
    // Marks the monster entered once it is inside the field.
    void NoteEntered();

    torvane::Node* node_ = nullptr;
    std::unique_ptr<torvane::Animation> lifeAnim_;

private:
    // Takes the position it is given.
    void Pass(const torvane::FixedVector* position) { SetPosition(position); }
    void HurtHeroes(Message* damage);

    torvane::WString sceneFile_;
    torvane::WString lifeFile_;
    torvane::WString progressFile_;
    torvane::WString explosionOnDie_;
    torvane::WString explosionOnDamage_;
    torvane::WString flyScore_;
    torvane::Scene root_;
    std::unique_ptr<torvane::Animation> progressAnim_;
    bool entered_ = false;
    bool alive_ = false;
    torvane::FrameRect collisionBox_;
    int32_t score_ = 0;
    int32_t damage_ = 0;
    int32_t durability_ = 0;
    int32_t life_ = 0;
};

}  // namespace vendrask
