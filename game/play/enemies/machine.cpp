/*
 * Holds what the machine kinds share: their data, scene, damage and answers to messages. Load
 * fills the fields; Join later loads the scene and animations they name and attaches the scene to
 * the level's object layer. Damage comes in through OnDamage or OnCollideBullet, and both end in
 * TakeDamage, which scores and explodes the machine once its durability is spent. A dead machine,
 * or one outside the field, has no collision box, and the destructor reports the loss to the
 * level.
 */
#include "game/play/enemies/machine.h"

#include "engine/core/random.h"
#include "engine/xml/xml_element.h"
#include "game/play/level/level.h"
#include "game/play/objects/clamped_sum.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/field.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/monster_removed_message.h"
#include "game/play/objects/spawn.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

// Either side may be null; the machine then goes on without that animation.
void BindTo(torvane::Animation* animation, torvane::Node* node) {
    if (animation != nullptr && node != nullptr) animation->Bind(node, true);
}

Machine::Machine(const torvane::WString& root_name) : scene_(root_name) {}

// The scene is built anew under root_name and the animations are left out, since Join loads both
// from the copied file names. Durability starts full, even when the source has taken damage.
Machine::Machine(const Machine& other, const torvane::WString& root_name)
    : GameObject(other),
      scene_file_(other.scene_file_),
      fire_file_(other.fire_file_),
      progress_file_(other.progress_file_),
      bubble_type_(other.bubble_type_),
      explosion_on_die_(other.explosion_on_die_),
      explosion_on_damage_(other.explosion_on_damage_),
      fly_score_(other.fly_score_),
      scene_(root_name),
      collision_box_(other.collision_box_),
      score_(other.score_),
      durability_(other.durability_),
      durability_left_(other.durability_),
      steps_left_(other.steps_left_),
      start_(other.start_),
      start_variation_(other.start_variation_),
      min_x_(other.min_x_),
      max_x_(other.max_x_),
      speed_(other.speed_),
      fire_rate_min_(other.fire_rate_min_),
      fire_rate_max_(other.fire_rate_max_),
      time_scale_(other.time_scale_) {}

Machine::~Machine() {
    if (level_ != nullptr) {
        // The flag tells a kill from a departure: a machine that leaves the field with 3 hits left
        // reports false. One without a level has nobody to tell.
        MonsterRemovedMessage message(durability_left_ < 1, MonsterRemovedMessage::KindMonster);
        level_->Broadcast(&message);
    }
}

bool Machine::Load(const torvane::XmlElement* element) {
    // No element is no error here: the fields keep their values.
    if (element == nullptr) return true;
    ReadFixedKey(*element, u"Start", start_);
    ReadFixedKey(*element, u"StartVariation", start_variation_);
    // As a monster's: a level file's durability is the hits it takes.
    if (ReadIntKey(*element, u"Durability", durability_)) durability_left_ = durability_;
    ReadIntKey(*element, u"Score", score_);
    ReadCollisionBox(*element, collision_box_);
    for (const auto& child : element->GetChildren()) {
        const torvane::WString& name = child->GetName();
        const torvane::WString& text = child->GetText();
        if (name == u"StepsCount") {
            steps_left_ = torvane::ParseInt(text);
        } else if (name == u"Speed") {
            speed_ = TextToFixed(text);
        } else if (name == u"MinX") {
            min_x_ = TextToFixed(text);
        } else if (name == u"MaxX") {
            max_x_ = TextToFixed(text);
        } else if (name == u"FireRateMin") {
            fire_rate_min_ = torvane::ParseInt(text);
        } else if (name == u"FireRateMax") {
            fire_rate_max_ = torvane::ParseInt(text);
        } else if (name == u"Scene") {
            scene_file_ = text;
        } else if (name == u"Fire") {
            fire_file_ = text;
        } else if (name == u"Progress") {
            progress_file_ = text;
        } else if (name == u"BubbleType") {
            bubble_type_ = text;
        } else if (name == u"ExplosionOnDie") {
            explosion_on_die_ = text;
        } else if (name == u"ExplosionOnDamage") {
            explosion_on_damage_ = text;
        } else if (name == u"FlyScore") {
            fly_score_ = text;
        } else {
            // Names unknown here go to the kind, so a name handled above does not reach it.
            LoadKindChild(name, *child);
        }
    }
    return true;
}

void Machine::Join(const FixedVector& birth) {
    // The node is needed for the binding below, which must also wait for the animations. The
    // position is set and placed before Attach, so the scene enters the layer already at the birth
    // point.
    torvane::Node* node = scene_.Load(scene_file_, u"machine");
    fire_ = torvane::LoadAnimationFile(fire_file_);
    LoadKindAnimations();
    progress_ = torvane::LoadAnimationFile(progress_file_);
    BindAnimations(node);
    GameObject::SetPosition(&birth);
    scene_.Place(position_);
    scene_.Attach(level_ != nullptr ? level_->GetObjectLayer() : nullptr);
}

void Machine::DrawFireCount() {
    // A range the data leaves empty (the maximum below the minimum) would
    // divide by zero or less; it gives the minimum.
    const int64_t range = int64_t{fire_rate_max_} - fire_rate_min_ + 1;
    // From 3 to 5 the range is 3, and a remainder of 2 gives 5. The 64-bit range cannot overflow
    // even at the limits of int32.
    fire_count_ =
        range > 0 ? fire_rate_min_ + static_cast<int32_t>(torvane::Random() % range) : fire_rate_min_;
}

void Machine::SetPosition(const FixedVector& position) {
    GameObject::SetPosition(&position);
    scene_.Place(position_);
}

// Callers must rule out a dead machine first, or it would score and explode again. With 3 left, a
// damage of 2 leaves 1 and the machine survives; another 2 leaves -1 and kills it. A survivor
// moves to place, a dead one stays where it was.
void Machine::TakeDamage(int32_t damage, const FixedVector& place, GameObject* bullet) {
    durability_left_ = ClampedSum(durability_left_, -int64_t{damage});
    if (progress_ != nullptr) progress_->SetTime(DamageFraction(durability_, durability_left_));
    if (durability_left_ < 1) {
        AddHeroesScore(level_, score_);
        SpawnFlyScore(level_, fly_score_, place, score_);
        SpawnAt(level_, explosion_on_die_, place);
        alive_ = false;
        return;
    }
    SetPosition(place);
    // Without a bullet, as from OnDamage, the explosion has only the machine's place to go by.
    SpawnAt(level_, explosion_on_damage_,
            bullet != nullptr ? Midpoint(place, *bullet->GetPosition()) : place);
}

bool Machine::IsAlive() {
    return alive_ && InMonsterField(position_);
}

const torvane::FrameRect* Machine::GetCollisionBox() {
    return IsAlive() ? &collision_box_ : nullptr;
}

bool Machine::OnCollectMonsters(Message* message) {
    return JoinCollected(message, this, IsAlive());
}

bool Machine::OnTimeScale(Message* message) {
    return time_scale_.Take(message, IsAlive());
}

bool Machine::OnDamage(Message* message) {
    if (!IsAlive()) return false;
    // Passes its own position, so a surviving machine stays put.
    TakeDamage(static_cast<DamageMessage*>(message)->damage, position_, nullptr);
    return true;
}

bool Machine::OnCountQuery(Message* message) {
    return AnswerCountQuery(message, CountQueryMessage::KindMonster, *this);
}

void Machine::OnCollideBullet(GameObject* other, const FixedVector* position) {
    // Keeps a second bullet from scoring the same kill twice.
    if (!alive_) return;
    const BulletHit hit = ReadBullet(other);
    if (hit.heroes) {
        TakeDamage(hit.damage, *position, other);
    } else {
        // Bullets that are not the heroes' do no harm; the machine takes the position as if
        // nothing was met.
        SetPosition(*position);
    }
}

// This and the handlers below take the offered position whatever was met, so these contacts
// neither block nor hurt the machine; a kind that should react has to override the handler.
void Machine::OnCollideColumnZone(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideFlyScore(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideBoss(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideBubble(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideMachineJump(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideMachineFly(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideMachineGround(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideHeroes(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideBonus(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideExplosion(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideMonsterFire(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Machine::OnCollideMonster(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}

}  // namespace vendrask
