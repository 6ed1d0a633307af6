/*
 * Carries a bubble from launch along its path to the end of its dying animation. OnAddedToLevel
 * builds the scene and enters Move; from then on each Update runs the current state, asks it for
 * the next one and places the node at position_. Collision handlers change position_ and
 * durability_ but leave the change of state to GetNext. A copy made by Clone stays Dead until it
 * is added to a level.
 */
#include "game/play/enemies/bubble.h"

#include "engine/xml/xml_element.h"
#include "game/play/level/level.h"
#include "game/play/objects/clamped_sum.h"
#include "game/play/objects/creature_keys.h"
#include "game/play/objects/field.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/spawn.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

class Bubble::MoveState : public State<Bubble> {
public:
    explicit MoveState(Bubble* owner) : State<Bubble>(owner, Move) {}

    void Update(Fixed dt) override {
        Bubble& bubble = *owner_;
        if (!bubble.IsAlive() || bubble.path_ == nullptr) return;
        if (bubble.life_ != nullptr) bubble.life_->Advance(dt);
        // Only the path is slowed: with factor 0.5 and dt 0.1 it advances by 0.05 and the life
        // animation by 0.1.
        bubble.path_->Update(bubble.time_scale_.factor * dt);
        FixedVector target = bubble.path_->GetPosition();
        // The base setter moves the object alone; Update places the node afterwards, which also
        // covers a position set by a collision handler.
        if (bubble.level_->MoveObject(&bubble, &target)) bubble.GameObject::SetPosition(&target);
    }
    // Update asks this after the move, so a bubble with durability 0 still gets one Move update
    // before it starts dying.
    int GetNext() override { return owner_->durability_ < 1 ? Dying : Move; }
};

class Bubble::DyingState : public State<Bubble> {
public:
    explicit DyingState(Bubble* owner) : State<Bubble>(owner, Dying) {
        if (owner->dying_ != nullptr) owner->dying_->SetProgress(Fixed());
    }

    void Update(Fixed dt) override {
        // Clamping lets the time land exactly on the duration, which GetNext tests for equality.
        if (owner_->dying_ != nullptr) owner_->dying_->AdvanceClamped(dt);
    }
    int GetNext() override {
        // Without its animation the bubble has nothing to play and goes at once.
        const torvane::Animation* dying = owner_->dying_.get();
        return dying == nullptr || dying->GetTime() == dying->GetDuration() ? Dead : Dying;
    }
};

// A prototype rests in Dead, so IsAlive is false and there is no collision box.
Bubble::Bubble() {
    ChangeState(Dead);
}

// Copies the settings and clones the path, so that copies do not share progress along it. Scene,
// animations and alive_ start empty, to be filled by OnAddedToLevel.
Bubble::Bubble(const Bubble& other)
    : GameObject(other),
      StateMachine<Bubble>(),
      scene_file_(other.scene_file_),
      life_file_(other.life_file_),
      dying_file_(other.dying_file_),
      fly_score_(other.fly_score_),
      collision_box_(other.collision_box_),
      score_(other.score_),
      durability_(other.durability_),
      damage_(other.damage_),
      path_(other.path_ != nullptr ? other.path_->Clone() : nullptr),
      time_scale_(other.time_scale_) {
    ChangeState(Dead);
}

Bubble::~Bubble() = default;

std::unique_ptr<State<Bubble>> Bubble::CreateState(const int& id) {
    switch (id) {
        case Move:
            return std::make_unique<MoveState>(this);
        case Dying:
            return std::make_unique<DyingState>(this);
        case Dead:
            return std::make_unique<State<Bubble>>(this, Dead);
        default:
            throw "Bubble: Unknown state change";
    }
}

bool Bubble::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    ReadIntKey(*element, u"Durability", durability_);
    ReadIntKey(*element, u"Score", score_);
    ReadIntKey(*element, u"Damage", damage_);
    ReadCollisionBox(*element, collision_box_);
    for (const auto& child : element->GetChildren()) {
        const torvane::WString& name = child->GetName();
        if (name == u"Scene") {
            scene_file_ = child->GetText();
        } else if (name == u"Life") {
            life_file_ = child->GetText();
        } else if (name == u"Dying") {
            dying_file_ = child->GetText();
        } else if (name == u"FlyScore") {
            fly_score_ = child->GetText();
        } else if (name == u"Path") {
            // A path that fails to load ends the reading here; the values read before it stay
            // changed.
            if (!LoadPathElement(*child, path_)) return false;
        }
    }
    return true;
}

GameObject* Bubble::Clone() {
    return new Bubble(*this);
}

void Bubble::OnAddedToLevel() {
    if (path_ == nullptr) return;
    path_->SetPosition(position_);
    torvane::Node* node = scene_.Load(scene_file_, u"bubble");
    life_ = torvane::LoadAnimationFile(life_file_);
    dying_ = torvane::LoadAnimationFile(dying_file_);
    scene_.Place(position_);
    scene_.Attach(level_ != nullptr ? level_->GetObjectLayer() : nullptr);
    if (node != nullptr) {
        if (life_ != nullptr) life_->Bind(node, true);
        if (dying_ != nullptr) dying_->Bind(node, true);
    }
    // Bubbles launched together do not pulse in step.
    if (life_ != nullptr) life_->SetTime(RandomRange(Fixed(), life_->GetDuration()));
    alive_ = true;
    ChangeState(Move);
}

void Bubble::Update(Fixed dt) {
    time_scale_.Tick(dt);
    GetState()->Update(dt);
    ChangeState(GetState()->GetNext());
    scene_.Place(position_);
}

bool Bubble::IsAlive() {
    // Dying still counts as alive, so the animation can play out, unless the bubble leaves the
    // field.
    return GetState()->GetId() != Dead && InBulletField(position_);
}

const torvane::FrameRect* Bubble::GetCollisionBox() {
    return IsAlive() && GetState()->GetId() != Dying ? &collision_box_ : nullptr;
}

bool Bubble::OnTimeScale(Message* message) {
    return time_scale_.Take(message, IsAlive());
}

// Leaves path_ alone: the next move again starts from the path's own position, not from this one.
void Bubble::SetPosition(const FixedVector& position) {
    GameObject::SetPosition(&position);
    scene_.Place(position_);
}

// With durability 3, a heroes' hit of 2 leaves 1 and the bubble moves on; another 2 brings it to
// -1, which scores once. The state becomes Dying at the next GetNext, and until then alive_ turns
// further hits away.
void Bubble::OnCollideBullet(GameObject* other, const FixedVector* position) {
    if (!alive_) return;
    const BulletHit hit = ReadBullet(other);
    if (!hit.heroes) {
        SetPosition(*position);
        return;
    }
    // Widened before the negation, as the lowest int32_t has no 32-bit negative.
    durability_ = ClampedSum(durability_, -int64_t{hit.damage});
    if (durability_ > 0) {
        SetPosition(*position);
        return;
    }
    // Destroyed: later hits before the dying state begins score nothing.
    alive_ = false;
    AddHeroesScore(level_, score_);
    SpawnFlyScore(level_, fly_score_, *position, score_);
}

// Second half of a double dispatch: the other object picks its reaction by the handler called,
// with this bubble as its argument.
void Bubble::Collide(GameObject* other, const FixedVector* position) {
    other->OnCollideBubble(this, position);
}

// Bubbles pass through everything but bullets; what the contact does to the
// other side is that side's affair.
void Bubble::OnCollideColumnZone(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideFlyScore(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideBoss(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideBubble(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideMachineJump(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideMachineFly(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideMachineGround(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideHeroes(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideBonus(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideExplosion(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideMonsterFire(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}
void Bubble::OnCollideMonster(GameObject*, const FixedVector* position) {
    SetPosition(*position);
}

}  // namespace vendrask
