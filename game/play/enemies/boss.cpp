/*
 * Runs the boss as a state machine: it waits, walks in, then alternates walking and firing among
 * the points of its current step, and moves on when its durability drops below the step's
 * threshold. Each Update lets the current state act, asks that state for the next one and then
 * places the scene. The states share durability_left_, step_index_ and point_index_ on the boss;
 * hits only lower durability_left_, and a state reacts to that when it is next asked. Load fills
 * the data, Clone copies it without run-time state, and OnAddedToLevel must run before the boss
 * does anything, since it loads the animations and starts the waiting.
 */
#include "game/play/enemies/boss.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/xml/xml_element.h"
#include "framework/sound/sound_manager.h"
#include "game/play/enemies/fire_positions.h"
#include "game/play/enemies/formation.h"
#include "game/play/level/level.h"
#include "game/play/objects/clamped_sum.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/monster_removed_message.h"
#include "game/play/objects/spawn.h"
#include "game/shell/data/constants.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

namespace {

Fixed Length(const FixedVector& v) {
    return Fixed::Sqrt(v.x * v.x + v.y * v.y);
}

// A boss among a boss's creatures, directly or in a formation, holds a copy of
// every boss it releases, and those of theirs: nested by data, more objects
// than memory holds. No data nests them.
bool HoldsBoss(GameObject& creature) {
    // Looks at the creature itself and at the one a formation carries. A formation without a
    // creature gives a null pointer, which dynamic_cast turns into null, so it counts as holding
    // no boss.
    if (dynamic_cast<Boss*>(&creature) != nullptr) return true;
    auto* formation = dynamic_cast<Formation*>(&creature);
    return formation != nullptr && dynamic_cast<Boss*>(formation->GetCreature()) != nullptr;
}

// A durability threshold compares with the durability left in 16.16.
bool BelowThreshold(int32_t durability_left, Fixed threshold) {
    // Widened before the multiplication so that a large durability cannot overflow 32 bits. The
    // comparison is strict: with a threshold of 100, a boss with 100 left stays in its step and
    // one with 99 left leaves it.
    return Fixed::FromRaw(int64_t{durability_left} * 65536) < threshold;
}

}  // namespace

// The delay is drawn once, when the state is created: a start of 5 with a variation of 2 gives
// something between 3 and 7. It runs in the boss's own scaled time, so at a factor of 0.5 a delay
// of 4 seconds lasts 8.
class Boss::WaitState : public State<Boss> {
public:
    explicit WaitState(Boss* owner)
        : State<Boss>(owner, Wait),
          timer_(RandomRange(owner->start_ - owner->start_variation_,
                             owner->start_ + owner->start_variation_)) {}

    void Update(Fixed dt) override { timer_ -= owner_->time_scale_.factor * dt; }
    int GetNext() override {
        // Destroyed by a damage message while it waited: it goes now rather
        // than walk in dead.
        if (owner_->durability_left_ <= 0) return Dead;
        // Strictly below zero, so a delay of exactly 0 still needs one update with time in it
        // before the boss sets out.
        return timer_ < Fixed() ? Enter : Wait;
    }

private:
    Fixed timer_;
};

// Walking straight to a target, moved directly: a boss never stops at other
// objects. On arrival it snaps to the target.
class Boss::Walking : public State<Boss> {
public:
    Walking(Boss* owner, int id) : State<Boss>(owner, id) {}

    void Update(Fixed dt) override {
        Boss& boss = *owner_;
        if (animation_ != nullptr) animation_->Advance(dt);
        const Fixed speed = boss.GetStep().speed;
        const Fixed scale = boss.time_scale_.factor;
        // The stride leaves out the time scale on purpose of the test below: a boss whose time
        // factor is 0 stands still but has a stride, so it is not mistaken for one that can never
        // arrive.
        const FixedVector stride((direction_.x * dt) * speed, (direction_.y * dt) * speed);
        // A walk that the step's own speed cannot advance (a speed of 0 or
        // below, or one too small to move in a frame) would never arrive and
        // leave the boss untouchable for good: it counts as done.
        if (dt > Fixed() && (speed <= Fixed() || stride == FixedVector())) stalled_ = true;
        const FixedVector next(boss.position_.x + stride.x * scale, boss.position_.y + stride.y * scale);
        // Only the position changes here; Boss::Update places the node once, after the state has
        // acted and the next state is chosen.
        boss.GameObject::SetPosition(&next);
    }

protected:
    // Must be called from the constructor of each walking state, before the first Update:
    // direction, distance and start are fixed here for the whole walk and are not corrected on the
    // way.
    void SetOut(const FixedVector& target, torvane::Animation* animation) {
        target_ = target;
        start_ = owner_->position_;
        direction_ = target_ - start_;
        distance_ = Length(direction_);
        // A target equal to the start has no direction and would divide by zero. The distance is
        // then 0, so Arrive answers true the first time it is asked.
        direction_ = distance_ != Fixed() ? FixedVector::Divide(direction_, distance_) : FixedVector();
        animation_ = animation;
        if (animation_ != nullptr) animation_->SetProgress(Fixed());
    }
    // True once the walk has covered its distance; the boss then stands on
    // the target.
    bool Arrive() {
        // Measures the way from the start rather than what is left to the target, so overshooting
        // counts as arriving. With a distance of 100 and strides of 40 the boss reaches 40, 80 and
        // 120, and is then put back on the target at 100.
        if (!stalled_ && Length(owner_->position_ - start_) < distance_) return false;
        owner_->GameObject::SetPosition(&target_);
        return true;
    }
    // Reads the fire flag of the point just reached, so point_index_ must already name the target,
    // not the point the walk came from.
    int AfterArrival() const { return owner_->GetStep().GetFire(owner_->point_index_) ? Fire : Walk; }

private:
    Fixed distance_;
    FixedVector direction_;
    FixedVector target_;
    FixedVector start_;
    // Borrowed from the boss, which owns its animations and also the state that uses them.
    torvane::Animation* animation_ = nullptr;
    // Once set it stays set for this walk, and the next Arrive moves the boss straight onto the
    // target.
    bool stalled_ = false;
};

// Creating this state starts the music, so it happens once per entrance. Durability is not checked
// here because both OnDamage and OnCollideBullet turn hits away while the boss enters.
class Boss::EnterState : public Walking {
public:
    explicit EnterState(Boss* owner) : Walking(owner, Enter) {
        SetOut(owner->GetStep().GetPoint(owner->point_index_), owner->move_.get());
        const Constants* constants = Constants::Instance();
        torvane::SoundManager* sound = torvane::SoundManager::Instance();
        if (constants != nullptr && sound != nullptr) sound->PlayMusic(constants->BossTheme);
    }

    int GetNext() override { return Arrive() ? AfterArrival() : Enter; }
};

// Picks the next point as it is created, so each new WalkState moves the boss on by one choice.
// After an entrance or a change of step, which end at point 0, an ordered walk therefore heads for
// point 1.
class Boss::WalkState : public Walking {
public:
    explicit WalkState(Boss* owner) : Walking(owner, Walk) {
        const BossStep& step = owner->GetStep();
        // Signed, so that a step without points gives -1 instead of wrapping to a huge number;
        // both branches below then settle on index 0.
        const int64_t last = static_cast<int64_t>(step.GetPointCount()) - 1;
        // The flag belongs to the point being left, not to the one being chosen. A random choice
        // among 3 points gives an index from 0 to 2 and may repeat the current point, in which
        // case the walk has no distance and ends at once.
        if (step.GetRandom(owner->point_index_)) {
            owner->point_index_ = last >= 0 ? static_cast<int32_t>(torvane::Random() % (last + 1)) : 0;
        } else {
            owner->point_index_ += 1;
            // Wraps round: with 3 points, index 2 becomes 3 and then 0.
            if (owner->point_index_ > last) owner->point_index_ = 0;
        }
        SetOut(step.GetPoint(owner->point_index_), owner->move_.get());
    }

    int GetNext() override {
        // Death is tested before the threshold, since a durability of 0 is also below any positive
        // threshold and would send a destroyed boss on to its next step.
        if (owner_->durability_left_ <= 0) return Dead;
        // Tested before arrival, so a crossed threshold cuts the walk short and the way to the
        // next step starts from wherever the boss is.
        if (owner_->StepIsOver()) return Between;
        if (!Arrive()) return Walk;
        const int next = AfterArrival();
        // A point that does not fire is a waypoint: walk on to the next one
        // rather than stand there until a threshold moves the boss.
        if (next == Walk) SetRecreate(true);
        return next;
    }
};

class Boss::FireState : public State<Boss> {
public:
    explicit FireState(Boss* owner) : State<Boss>(owner, Fire) {
        if (owner->fire_ != nullptr) owner->fire_->SetProgress(Fixed());
        // Collected anew on each entry from the boss's node, so the node must have been loaded by
        // OnAddedToLevel.
        positions_.Collect(owner->GetNode());
    }

    void Update(Fixed dt) override {
        Boss& boss = *owner_;
        // Clamped so that the animation comes to rest exactly on its duration; GetNext compares
        // the two for equality and would miss an end that was stepped over.
        if (boss.fire_ != nullptr) boss.fire_->AdvanceClamped(boss.time_scale_.factor * dt);
        positions_.Fire(boss.GetStep().bulletType, boss.level_);
    }

    int GetNext() override {
        if (owner_->durability_left_ < 1) return Dead;
        if (owner_->StepIsOver()) return Between;
        const torvane::Animation* fire = owner_->fire_.get();
        // Without a fire animation the state lasts a single update, which still gives the fire
        // positions one call.
        return fire == nullptr || fire->GetTime() == fire->GetDuration() ? Walk : Fire;
    }

private:
    FirePositions positions_;
};

// The constructor does the whole change of step: it advances the index, returns to point 0, sets
// out and releases the creatures. It must therefore be created once per crossed threshold.
class Boss::BetweenState : public Walking {
public:
    explicit BetweenState(Boss* owner) : Walking(owner, Between) {
        Boss& boss = *owner;
        const int32_t last = static_cast<int32_t>(boss.steps_.size()) - 1;
        // Tested before the index advances, or entering the last step would already count as
        // leaving it. With 3 steps, going from index 1 to 2 leaves the flag alone; the next
        // crossing sets it and the index stays at 2.
        if (boss.OnLastStep()) boss.last_step_left_ = true;
        // The outer bound matters for a boss without steps: last is then -1, and the index must
        // not follow it below 0.
        boss.step_index_ = std::max(0, std::min(boss.step_index_ + 1, last));
        boss.point_index_ = 0;
        SetOut(boss.GetStep().GetPoint(0), boss.between_ != nullptr ? boss.between_.get() : boss.move_.get());
        for (const auto& creature : boss.creatures_) {
            // Clones go into the level and the originals stay with the boss, so every later change
            // of step can release the full set again.
            if (boss.level_ != nullptr) boss.level_->AddObject(creature->Clone());
        }
    }

    int GetNext() override {
        if (owner_->durability_left_ <= 0) return Dead;
        return Arrive() ? AfterArrival() : Between;
    }
};

// Starting in Dead gives GetState an object to answer from the beginning, so IsAlive is false
// rather than a crash for a boss that has not joined a level.
Boss::Boss() {
    ChangeState(Dead);
}

// Copies what was loaded, not what happened since: step and point indices, scene, animations and
// state start fresh. The creatures are cloned, so each boss owns its own set.
Boss::Boss(const Boss& other)
    : GameObject(other),
      StateMachine<Boss>(),
      scene_file_(other.scene_file_),
      move_file_(other.move_file_),
      fire_file_(other.fire_file_),
      between_file_(other.between_file_),
      progress_file_(other.progress_file_),
      explosion_on_die_(other.explosion_on_die_),
      explosion_on_damage_(other.explosion_on_damage_),
      fly_score_(other.fly_score_),
      collision_box_(other.collision_box_),
      start_(other.start_),
      start_variation_(other.start_variation_),
      score_(other.score_),
      durability_(other.durability_),
      durability_left_(other.durability_),
      steps_(other.steps_),
      time_scale_(other.time_scale_) {
    for (const auto& creature : other.creatures_) creatures_.emplace_back(creature->Clone());
    ChangeState(Dead);
}

Boss::~Boss() {
    // A boss only ever leaves its level destroyed.
    if (level_ != nullptr) {
        MonsterRemovedMessage message(true, MonsterRemovedMessage::KindMonster);
        level_->Broadcast(&message);
    }
}

// The constructors of these states act on the boss, choosing points, advancing steps or starting
// music, so calling this is the transition itself and not a harmless lookup.
std::unique_ptr<State<Boss>> Boss::CreateState(const int& id) {
    switch (id) {
        case Wait:
            return std::make_unique<WaitState>(this);
        case Enter:
            return std::make_unique<EnterState>(this);
        case Walk:
            return std::make_unique<WalkState>(this);
        case Fire:
            return std::make_unique<FireState>(this);
        case Between:
            return std::make_unique<BetweenState>(this);
        case Dead:
            return std::make_unique<State<Boss>>(this, Dead);
        default:
            // Throws a string literal, so only a handler for const char* or a catch-all receives
            // it.
            throw "Boss: Unknown state change";
    }
}

const BossStep& Boss::GetStep() const {
    static const BossStep none;
    if (steps_.empty()) return none;
    const size_t index = static_cast<size_t>(std::max(0, step_index_));
    return index < steps_.size() ? steps_[index] : steps_.back();
}

bool Boss::OnLastStep() const {
    // One is added on the left instead of subtracted from the size, which would wrap for an empty
    // list. A boss without steps thus counts as being on its last one.
    return static_cast<size_t>(std::max(0, step_index_)) + 1 >= steps_.size();
}

bool Boss::StepIsOver() const {
    // The last step has no step to move on to: its threshold, crossed the
    // first time, starts the step again and releases the creatures once;
    // after that it is ignored, so the boss stays in reach.
    if (OnLastStep() && last_step_left_) return false;
    return BelowThreshold(durability_left_, GetStep().durability);
}

// Adds to the step it is given. The points, fire and random lists grow together, one entry per
// Point, because the same index is used to read all three.
bool Boss::LoadStep(BossStep& step, const torvane::XmlElement& element) {
    ReadFixedKey(element, u"Durability", step.durability);
    element.GetAttribute(u"BulletType", step.bulletType);
    ReadFixedKey(element, u"Speed", step.speed);
    const Constants* constants = Constants::Instance();
    const int32_t width = constants != nullptr ? constants->ScreenWidth : 0;
    const int32_t height = constants != nullptr ? constants->ScreenHeight : 0;
    for (const auto& child : element.GetChildren()) {
        if (!(child->GetName() == u"Point")) continue;
        Fixed x;
        Fixed y;
        ReadFixedKey(*child, u"Xpos", x);
        ReadFixedKey(*child, u"Ypos", y);
        // A Point that says nothing fires and hands on in order, as these defaults stand when the
        // attributes are absent.
        bool fire = true;
        bool random = false;
        torvane::WString text;
        if (child->GetAttribute(u"Fire", text)) torvane::ParseBool(text, fire);
        if (child->GetAttribute(u"Random", text)) torvane::ParseBool(text, random);
        step.points.push_back(ScreenToLevel(x, y, width, height));
        step.fire.push_back(fire);
        step.random.push_back(random);
    }
    return true;
}

bool Boss::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    ReadFixedKey(*element, u"Start", start_);
    ReadFixedKey(*element, u"StartVariation", start_variation_);
    // As a monster's: a level file's durability is the hits it takes, so a
    // prototype without one cannot leave a boss that is gone at once.
    if (ReadIntKey(*element, u"Durability", durability_)) durability_left_ = durability_;
    torvane::WString score;
    if (element->GetAttribute(u"Score", score)) {
        const int32_t value = torvane::ParseInt(score);
        // A negative score loses its sign: -250 becomes 250. The subtraction is unsigned because
        // negating the lowest int32_t as a signed number is undefined.
        score_ = value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
    }
    ReadCollisionBox(*element, collision_box_);
    for (const auto& child : element->GetChildren()) {
        const torvane::WString& name = child->GetName();
        const torvane::WString& text = child->GetText();
        if (name == u"Scene") {
            scene_file_ = text;
        } else if (name == u"Move") {
            move_file_ = text;
        } else if (name == u"Fire") {
            fire_file_ = text;
        } else if (name == u"Between") {
            between_file_ = text;
        } else if (name == u"Progress") {
            progress_file_ = text;
        } else if (name == u"ExplosionOnDie") {
            explosion_on_die_ = text;
        } else if (name == u"ExplosionOnDamage") {
            explosion_on_damage_ = text;
        } else if (name == u"FlyScore") {
            fly_score_ = text;
        } else if (name == u"Step") {
            steps_.emplace_back();
            LoadStep(steps_.back(), *child);
        } else if (name == u"Creature") {
            for (const auto& entry : child->GetChildren()) {
                std::unique_ptr<GameObject> creature = CreateCreature(entry->GetName());
                // One bad entry fails the whole load, and whatever was read before it stays in the
                // boss. The null test must come first, as the other two use the creature.
                if (creature == nullptr || !creature->Load(entry) || HoldsBoss(*creature)) return false;
                creatures_.push_back(std::move(creature));
            }
        }
    }
    return true;
}

GameObject* Boss::Clone() {
    return new Boss(*this);
}

void Boss::OnAddedToLevel() {
    torvane::Node* node = scene_.Load(scene_file_, u"boss");
    move_ = torvane::LoadAnimationFile(move_file_);
    fire_ = torvane::LoadAnimationFile(fire_file_);
    between_ = torvane::LoadAnimationFile(between_file_);
    progress_ = torvane::LoadAnimationFile(progress_file_);
    const Constants* constants = Constants::Instance();
    // The birth place is where the boss waits and where its entrance walk starts, so it also sets
    // the direction of that walk.
    const FixedVector birth(constants != nullptr ? constants->MonstersBirthX : Fixed(), Fixed());
    GameObject::SetPosition(&birth);
    // Placed before it is attached, so the node is at the birth place when it joins the object
    // layer.
    scene_.Place(position_);
    scene_.Attach(level_ != nullptr ? level_->GetObjectLayer() : nullptr);
    if (node != nullptr) {
        if (move_ != nullptr) move_->Bind(node, true);
        if (fire_ != nullptr) fire_->Bind(node, true);
        if (progress_ != nullptr) progress_->Bind(node, true);
        if (between_ != nullptr) between_->Bind(node, true);
    }
    if (progress_ != nullptr) progress_->SetTime(Fixed());
    // Comes last because it makes the boss alive. WaitState draws its delay here, from the start
    // values that Load must have set by now.
    ChangeState(Wait);
}

// The time scale ticks first so that the state works with this frame's factor. At most one change
// of state happens per update; a new state is constructed now but gets its first Update in the
// next frame.
void Boss::Update(Fixed dt) {
    time_scale_.Tick(dt);
    GetState()->Update(dt);
    ChangeState(GetState()->GetNext());
    scene_.Place(position_);
}

bool Boss::IsAlive() {
    // Follows the state and not the durability: a boss shot down to 0 is still alive until its
    // next update moves it to Dead.
    return GetState()->GetId() != Dead;
}

const torvane::FrameRect* Boss::GetCollisionBox() {
    const int id = GetState()->GetId();
    // The boss offers a box only while it walks between points or fires; when waiting, entering or
    // changing steps it has none.
    return id == Walk || id == Fire ? &collision_box_ : nullptr;
}

// Wait is not listed, so a damage message can destroy a boss before it has entered, though it has
// no collision box then.
bool Boss::Untouchable() const {
    const int id = GetState()->GetId();
    return id == Enter || id == Between;
}

void Boss::SetPosition(const FixedVector& position) {
    GameObject::SetPosition(&position);
    scene_.Place(position_);
}

void Boss::TakeDamage(int32_t damage, const FixedVector& place, GameObject* bullet) {
    // Destroyed already, waiting for the next update to hand over.
    if (durability_left_ <= 0) return;
    // Widened before the sign is changed, since the lowest int32_t has no positive twin. A
    // negative damage adds durability.
    durability_left_ = ClampedSum(durability_left_, -int64_t{damage});
    if (progress_ != nullptr) progress_->SetTime(DamageFraction(durability_, durability_left_));
    if (durability_left_ > 0) {
        // A boss that survives the hit takes the contact place as its position, so a bullet does
        // not hold it up.
        SetPosition(place);
        SpawnAt(level_, explosion_on_damage_,
                bullet != nullptr ? Midpoint(place, *bullet->GetPosition()) : place);
        return;
    }
    // An overshoot is levelled to 0: 10 left and a damage of 30 end here at 0. The state sees this
    // in its next GetNext, and the early return above keeps a second hit from paying the score
    // again.
    durability_left_ = 0;
    AddHeroesScore(level_, score_);
    level_->Shake(true);
    SpawnFlyScore(level_, fly_score_, place, score_);
    SpawnAt(level_, explosion_on_die_, place);
}

bool Boss::OnCollectMonsters(Message* message) {
    return JoinCollected(message, this, IsAlive());
}

bool Boss::OnTimeScale(Message* message) {
    return time_scale_.Take(message, IsAlive());
}

bool Boss::OnDamage(Message* message) {
    if (!IsAlive() || Untouchable()) return false;
    // The cast relies on this handler receiving damage messages only. With no bullet, the
    // explosion appears at the boss's own position.
    TakeDamage(static_cast<DamageMessage*>(message)->damage, position_, nullptr);
    return true;
}

bool Boss::OnCountQuery(Message* message) {
    return AnswerCountQuery(message, CountQueryMessage::KindMonster, *this);
}

void Boss::OnCollideBullet(GameObject* other, const FixedVector* position) {
    const BulletHit hit = ReadBullet(other);
    // A bullet that is not the heroes', or one that comes while the boss is untouchable, changes
    // nothing but the position.
    if (!hit.heroes || Untouchable()) {
        SetPosition(*position);
        return;
    }
    TakeDamage(hit.damage, *position, other);
}

void Boss::Collide(GameObject* other, const FixedVector* position) {
    // The other object's own type selects its handler, and the boss passes itself along as the
    // second party.
    other->OnCollideBoss(this, position);
}

// This handler and those below accept the proposed position unchanged, so touching such an object
// neither stops nor harms the boss.
void Boss::OnCollideColumnZone(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideFlyScore(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideBoss(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideBubble(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideMachineJump(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideMachineFly(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideMachineGround(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideHeroes(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideBonus(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideExplosion(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideMonsterFire(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Boss::OnCollideMonster(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}

}  // namespace vendrask
