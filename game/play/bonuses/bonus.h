#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

// A pick-up carried across the field by a formation. It takes effect when it
// touches the heroes and passes through everything else. It may start outside
// the field; once it has been inside, leaving the field ends it.
//
// Only its formation counts it, when the formation joins the level: a bonus
// that nothing carries (placed by the level file, released by a boss) never
// moves, so the heroes, who never move into anything, could never pick it
// up. It counts for nothing, neither when it joins nor when it goes.
class Bonus : public GameObject {
public:
    Bonus();
    // Tells the display and the level that a carried bonus is gone,
    // collected or not.
    ~Bonus() override;

    // Of the bonus kind, but none in number: a formation that carries
    // bonuses tells their number itself.
    bool OnCountQuery(Message* message) override;
    // The kind's own keys first, then the shared ones; absent keys keep
    // their values.
    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    bool IsAlive() override;
    bool MovesOnlyWhenCarried() const override { return true; }
    void OnAddedToLevel() override;
    const torvane::FrameRect* GetCollisionBox() override;
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

    // The pick-up; every other contact lets the bonus pass.
    void OnCollideHeroes(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideColumnZone(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideFlyScore(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideBoss(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideBubble(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMachineJump(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMachineFly(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMachineGround(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideBonus(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideExplosion(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMonsterFire(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMonster(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideBullet(GameObject* other, const torvane::FixedVector* position) override;

    // Spawns the pick-up explosion; each kind then adds its effect.
    virtual void Activate();

    // Moves the node with the bonus.
    void SetPosition(const torvane::FixedVector* position);

    torvane::Node* GetNode() const { return node_; }
    torvane::Animation* GetLifeAnimation() const { return life_.get(); }
    bool HasEntered() const { return entered_; }

protected:
    // Copies the loaded data; the copy has its own empty root and no run-time state.
    Bonus(const Bonus& other);
    // The kind's own attributes.
    virtual void LoadKind(const torvane::XmlElement& element) { (void)element; }

private:
    void PassThrough(const torvane::FixedVector* position) { SetPosition(position); }

    torvane::WString scene_;
    torvane::WString lifeFile_;
    torvane::WString explosionOnActivate_;
    torvane::Scene root_;
    torvane::Node* node_ = nullptr;
    std::unique_ptr<torvane::Animation> life_;
    bool entered_ = false;
    bool alive_ = false;
    // A formation carried it into the level, and so counted it.
    bool carried_ = false;
    torvane::FrameRect box_;
};

}  // namespace vendrask
