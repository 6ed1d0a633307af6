/*
 * Declares a launched object that a state machine takes from moving to dying to gone. Load fills a
 * prototype, Clone copies its settings, and OnAddedToLevel gives the copy its scene, animations
 * and moving state. Set the position before adding the copy to a level, because the path starts
 * from it.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/motion/path.h"
#include "game/play/objects/game_object.h"
#include "game/play/objects/object_scene.h"
#include "game/play/objects/time_scale.h"
#include "game/shell/state/state_machine.h"

namespace vendrask {

// What the machines fire: a slow object drifting along a motion path from
// where it was launched. It stops every bullet; the heroes' bullets wear its
// durability down, and when none is left the heroes score it. It takes no
// part in the monster count and ignores damage messages.
class Bubble : public GameObject, public StateMachine<Bubble> {
public:
    // Move gives way to Dying when durability_ falls below 1, and Dying to Dead when its animation
    // ends or is absent.
    enum StateId { Move = 0, Dying = 1, Dead = 2 };

    Bubble();
    ~Bubble() override;

    bool OnTimeScale(Message* message) override;
    // Fails for a null element or a path that does not load; children with unknown names are
    // passed over.
    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    // Allocated with new; the caller takes ownership.
    GameObject* Clone() override;
    bool IsAlive() override;
    // A bubble without a path is left Dead here, with no scene loaded.
    void OnAddedToLevel() override;
    // Null while dying, dead or outside the bullet field; otherwise it points into this bubble and
    // is valid only as long as the bubble lives.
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

    using GameObject::SetPosition;
    // Moves the bubble and its node.
    void SetPosition(const torvane::FixedVector& position);

    int32_t GetScore() const { return score_; }
    int32_t GetDurability() const { return durability_; }
    int32_t GetDamage() const { return damage_; }
    const torvane::WString& GetSceneFile() const { return scene_file_; }
    const torvane::WString& GetLifeFile() const { return life_file_; }
    const torvane::WString& GetDyingFile() const { return dying_file_; }
    const torvane::WString& GetFlyScore() const { return fly_score_; }
    const torvane::FrameRect& GetBox() const { return collision_box_; }
    torvane::Path* GetPath() const { return path_.get(); }
    torvane::Node* GetNode() const { return scene_.GetNode(); }
    torvane::Animation* GetLife() const { return life_.get(); }
    torvane::Animation* GetDyingAnimation() const { return dying_.get(); }
    const TimeScale& GetTimeScale() const { return time_scale_; }

protected:
    std::unique_ptr<State<Bubble>> CreateState(const int& id) override;

private:
    class MoveState;
    class DyingState;

    Bubble(const Bubble& other);

    torvane::WString scene_file_;
    torvane::WString life_file_;
    torvane::WString dying_file_;
    torvane::WString fly_score_;
    ObjectScene scene_{u"Bubble: root"};
    // Null until OnAddedToLevel and possibly afterwards too, so each use checks for it.
    std::unique_ptr<torvane::Animation> life_;
    std::unique_ptr<torvane::Animation> dying_;
    // Cleared by the hit that uses up durability_, one step ahead of the state, so the score is
    // given once.
    bool alive_ = false;
    torvane::FrameRect collision_box_;
    int32_t score_ = 0;
    // Counts down in place; a copy made from a bubble already hit inherits what is left.
    int32_t durability_ = 0;
    // Read and copied, but a bubble that touches the heroes does not hurt them.
    int32_t damage_ = 0;
    std::unique_ptr<torvane::Path> path_;
    // Affects the path only; both animations run on unscaled time.
    TimeScale time_scale_;
};

}  // namespace vendrask
