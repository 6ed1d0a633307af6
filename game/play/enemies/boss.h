#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "game/play/enemies/boss_step.h"
#include "game/play/objects/game_object.h"
#include "game/play/objects/object_scene.h"
#include "game/play/objects/time_scale.h"
#include "game/shell/state/state_machine.h"

namespace vendrask {

// The big enemy of a boss level. After a start delay it walks in while the
// boss music starts, then works through its steps: in each it walks between
// the step's points, firing where a point says so. When its durability falls
// below the step's threshold it walks, untouchable, to the next step's first
// point and releases its creatures into the level.
class Boss : public GameObject, public StateMachine<Boss> {
public:
    enum StateId { Wait = 0, Enter = 1, Walk = 2, Fire = 3, Between = 4, Dead = 5 };

    Boss();
    ~Boss() override;

    bool OnCollectMonsters(Message* message) override;
    bool OnTimeScale(Message* message) override;
    bool OnDamage(Message* message) override;
    bool OnCountQuery(Message* message) override;
    // A level file's element appends its steps and creatures to those of the
    // prototype. Fails for a creature that names no prototype, does not load,
    // or is (or is a formation of) a boss.
    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    GameObject* Clone() override;
    bool IsAlive() override;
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

    using GameObject::SetPosition;
    // Moves the boss and its node.
    void SetPosition(const torvane::FixedVector& position);
    // Reads one "Step" element; always succeeds.
    static bool LoadStep(BossStep& step, const torvane::XmlElement& element);
    // A hit: `bullet` is null for a damage message.
    void TakeDamage(int32_t damage, const torvane::FixedVector& place, GameObject* bullet);

    // The current step; a boss without steps answers an empty one.
    const BossStep& GetStep() const;
    int32_t GetStepIndex() const { return step_index_; }
    int32_t GetPointIndex() const { return point_index_; }
    const std::vector<BossStep>& GetSteps() const { return steps_; }
    const std::vector<std::unique_ptr<GameObject>>& GetCreatures() const { return creatures_; }
    int32_t GetScore() const { return score_; }
    int32_t GetDurability() const { return durability_; }
    int32_t GetDurabilityLeft() const { return durability_left_; }
    torvane::Fixed GetStart() const { return start_; }
    torvane::Fixed GetStartVariation() const { return start_variation_; }
    const torvane::FrameRect& GetBox() const { return collision_box_; }
    const torvane::WString& GetSceneFile() const { return scene_file_; }
    const torvane::WString& GetMoveFile() const { return move_file_; }
    const torvane::WString& GetFireFile() const { return fire_file_; }
    const torvane::WString& GetBetweenFile() const { return between_file_; }
    const torvane::WString& GetProgressFile() const { return progress_file_; }
    const torvane::WString& GetExplosionOnDie() const { return explosion_on_die_; }
    const torvane::WString& GetExplosionOnDamage() const { return explosion_on_damage_; }
    const torvane::WString& GetFlyScore() const { return fly_score_; }
    torvane::Node* GetNode() const { return scene_.GetNode(); }
    torvane::Animation* GetMove() const { return move_.get(); }
    torvane::Animation* GetFireAnimation() const { return fire_.get(); }
    torvane::Animation* GetBetweenAnimation() const { return between_.get(); }
    torvane::Animation* GetProgress() const { return progress_.get(); }
    const TimeScale& GetTimeScale() const { return time_scale_; }

protected:
    std::unique_ptr<State<Boss>> CreateState(const int& id) override;

private:
    class WaitState;
    class Walking;
    class EnterState;
    class WalkState;
    class FireState;
    class BetweenState;

    Boss(const Boss& other);

    // True while the state keeps bullets and damage away.
    bool Untouchable() const;
    // The durability left is below the current step's threshold, and a next
    // step follows or the last step has not been left once yet.
    bool StepIsOver() const;
    bool OnLastStep() const;

    torvane::WString scene_file_;
    torvane::WString move_file_;
    torvane::WString fire_file_;
    torvane::WString between_file_;
    torvane::WString progress_file_;
    torvane::WString explosion_on_die_;
    torvane::WString explosion_on_damage_;
    torvane::WString fly_score_;
    ObjectScene scene_{u"Boss: root"};
    std::vector<std::unique_ptr<GameObject>> creatures_;
    std::unique_ptr<torvane::Animation> move_;
    std::unique_ptr<torvane::Animation> fire_;
    std::unique_ptr<torvane::Animation> between_;
    std::unique_ptr<torvane::Animation> progress_;
    torvane::FrameRect collision_box_;
    torvane::Fixed start_;
    torvane::Fixed start_variation_;
    int32_t score_ = 0;
    int32_t durability_ = 0;
    int32_t durability_left_ = 0;
    int32_t step_index_ = 0;
    int32_t point_index_ = 0;
    // The last step's threshold was crossed once: it is not crossed again.
    bool last_step_left_ = false;
    std::vector<BossStep> steps_;
    TimeScale time_scale_;
};

}  // namespace vendrask
