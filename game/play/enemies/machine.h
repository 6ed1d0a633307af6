#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "game/play/objects/clamped_sum.h"
#include "game/play/objects/game_object.h"
#include "game/play/objects/object_scene.h"
#include "game/play/objects/time_scale.h"
#include "game/shell/state/state.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

// What the flying, ground and jumping machines share: their keys, the start
// delay, the volleys of bubbles at each stop, damage, death and messages. Each
// kind adds its own motion keys, its travel animations and its move state.
// Each counts as one monster of its level.
class Machine : public GameObject {
public:
    enum StateId { Wait = 0, Travel = 1, Fire = 2 };

    ~Machine() override;

    bool OnCollectMonsters(Message* message) override;
    bool OnTimeScale(Message* message) override;
    bool OnDamage(Message* message) override;
    bool OnCountQuery(Message* message) override;
    // Reads the keys of every kind, then hands each other child to the kind.
    // Never fails: text that is no number reads as 0.
    bool Load(const torvane::XmlElement* element) override;
    bool IsAlive() override;
    const torvane::FrameRect* GetCollisionBox() override;

    // Every contact but a bullet lets the machine pass: it takes the place
    // the level gives it.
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

    using GameObject::SetPosition;
    // Moves the machine and its node; the flying and ground machines also
    // turn the distance of the frame's step into travel-animation time.
    virtual void SetPosition(const torvane::FixedVector& position);
    // A hit: `bullet` is null for a damage message.
    void TakeDamage(int32_t damage, const torvane::FixedVector& place, GameObject* bullet);

    // True when the volleys of the current stop are used up (or none were
    // drawn): a count below 1, so that a negative FireRateMin fires nothing.
    bool NothingToFire() const { return fire_count_ < 1; }
    // Ground and jumping machines count their steps by stops; flying ones by legs.
    virtual void TakeStep() {}
    // Draws the number of volleys of the next stop.
    void DrawFireCount();

    bool IsInPlay() const { return alive_; }
    int32_t GetScore() const { return score_; }
    int32_t GetDurability() const { return durability_; }
    int32_t GetDurabilityLeft() const { return durability_left_; }
    int32_t GetStepsLeft() const { return steps_left_; }
    void SetStepsLeft(int32_t steps) { steps_left_ = steps; }
    int32_t GetFireCount() const { return fire_count_; }
    void SetFireCount(int32_t count) { fire_count_ = count; }
    torvane::Fixed GetStart() const { return start_; }
    torvane::Fixed GetStartVariation() const { return start_variation_; }
    torvane::Fixed GetMinX() const { return min_x_; }
    torvane::Fixed GetMaxX() const { return max_x_; }
    torvane::Fixed GetSpeed() const { return speed_; }
    int32_t GetFireRateMin() const { return fire_rate_min_; }
    int32_t GetFireRateMax() const { return fire_rate_max_; }
    const torvane::FrameRect& GetBox() const { return collision_box_; }
    const torvane::WString& GetSceneFile() const { return scene_file_; }
    const torvane::WString& GetFireFile() const { return fire_file_; }
    const torvane::WString& GetProgressFile() const { return progress_file_; }
    const torvane::WString& GetBubbleType() const { return bubble_type_; }
    const torvane::WString& GetExplosionOnDie() const { return explosion_on_die_; }
    const torvane::WString& GetExplosionOnDamage() const { return explosion_on_damage_; }
    const torvane::WString& GetFlyScore() const { return fly_score_; }
    torvane::Node* GetNode() const { return scene_.GetNode(); }
    torvane::Animation* GetFire() const { return fire_.get(); }
    torvane::Animation* GetProgress() const { return progress_.get(); }
    const TimeScale& GetTimeScale() const { return time_scale_; }

protected:
    explicit Machine(const torvane::WString& root_name);
    // One step fewer; a StepsCount at the bottom of the range stays there.
    void UseStep() { steps_left_ = ClampedSum(steps_left_, -1); }
    // The loaded data of a prototype; the run-time state starts empty.
    Machine(const Machine& other, const torvane::WString& root_name);

    // One child element that the shared keys do not cover.
    virtual void LoadKindChild(const torvane::WString& name, const torvane::XmlElement& child) = 0;
    // Loads the scene and the shared animations, and the kind's through
    // LoadKindAnimations; then places the node at the birth point under the
    // level's layer. The kind binds its animations in BindAnimations.
    void Join(const torvane::FixedVector& birth);
    virtual void LoadKindAnimations() = 0;
    virtual void BindAnimations(torvane::Node* node) = 0;
    // One frame of every kind: the time scale runs down, the state runs and
    // may hand over, and the node follows the machine.
    template <class Self>
    static void RunFrame(Self& self, torvane::Fixed dt) {
        self.time_scale_.Tick(dt);
        if (State<Self>* state = self.GetState()) {
            state->Update(dt);
            self.ChangeState(state->GetNext());
        }
        self.scene_.Place(self.position_);
    }

    torvane::WString scene_file_;
    torvane::WString fire_file_;
    torvane::WString progress_file_;
    torvane::WString bubble_type_;
    torvane::WString explosion_on_die_;
    torvane::WString explosion_on_damage_;
    torvane::WString fly_score_;
    ObjectScene scene_;
    std::unique_ptr<torvane::Animation> fire_;
    std::unique_ptr<torvane::Animation> progress_;
    torvane::FrameRect collision_box_;
    bool alive_ = false;
    int32_t score_ = 0;
    int32_t durability_ = 0;
    int32_t durability_left_ = 0;
    int32_t steps_left_ = 0;
    torvane::Fixed start_;
    torvane::Fixed start_variation_;
    torvane::Fixed min_x_;
    torvane::Fixed max_x_;
    torvane::Fixed speed_;
    int32_t fire_rate_min_ = 0;
    int32_t fire_rate_max_ = 0;
    int32_t fire_count_ = 0;
    TimeScale time_scale_;
};

// Binds an animation to a node when both exist.
void BindTo(torvane::Animation* animation, torvane::Node* node);

}  // namespace vendrask
