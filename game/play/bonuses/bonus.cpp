/*
 * Implements a pickup that shows a scene, plays an animation and is collected by touching the
 * heroes. Load reads the file names and the box, and OnAddedToLevel later builds the scene from
 * them and joins it to the level. From then on alive_ records whether it has been collected, while
 * entered_ records whether it has reached the monster field; together they decide IsAlive. A bonus
 * that had an owner when added also reports its removal to the level on destruction.
 */
#include "game/play/bonuses/bonus.h"

#include "engine/xml/xml_element.h"
#include "framework/scene/node.h"
#include "framework/scene/scene_file.h"
#include "game/play/hud/game_info.h"
#include "game/play/level/level.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/creature_keys.h"
#include "game/play/objects/field.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/monster_removed_message.h"
#include "game/play/objects/spawn.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::XmlElement;

Bonus::Bonus() : root_(u"Bonus: root") {}

// Copies what Load read but not the running state: the copy gets an empty root of its own, and its
// scene is loaded only when it is added to a level.
Bonus::Bonus(const Bonus& other)
    : GameObject(other),
      scene_(other.scene_),
      lifeFile_(other.lifeFile_),
      explosionOnActivate_(other.explosionOnActivate_),
      root_(u"Bonus: root"),
      box_(other.box_) {}

Bonus::~Bonus() {
    // Puts the node back under this object's own root, undoing AttachToLevel.
    root_.AddChild(node_);
    if (level_ && carried_) {
        if (GameInfo* info = level_->GetGameInfo()) info->MonsterRemoved();
        // Passes !alive_ and not !IsAlive(), because IsAlive() is also false for a bonus that
        // drifted out of the field. The flag is thus true only for a collected one.
        MonsterRemovedMessage removed(!alive_, MonsterRemovedMessage::KindBonus);
        level_->Broadcast(&removed);
    }
    // The animation drives nodes of the root: it goes first.
    life_.reset();
}

bool Bonus::OnCountQuery(Message* message) {
    auto* query = static_cast<CountQueryMessage*>(message);
    query->kind = CountQueryMessage::KindBonus;
    // Answers the query as a bonus that adds nothing to the count.
    query->count = 0;
    return true;
}

bool Bonus::Load(const XmlElement* element) {
    // A missing element is no error: the bonus keeps the values it has.
    if (!element) return true;
    LoadKind(*element);
    ReadCollisionBox(*element, box_);
    ReadTextChildren(
        *element,
        {{u"Scene", &scene_}, {u"Life", &lifeFile_}, {u"ExplosionOnActivate", &explosionOnActivate_}});
    return true;
}

void Bonus::OnAddedToLevel() {
    carried_ = GetOwner() != nullptr;
    torvane::LoadSceneFile(scene_, root_);
    node_ = root_.FindByName(u"bonus", true);
    // Placed before it is attached, so the node joins the level at its proper position.
    MoveNode(node_, position_);
    AttachToLevel(level_, node_);
    LoadBoundAnimation(lifeFile_, node_, life_);
    if (life_) {
        // Starts at a random point of the animation, so bonuses that appear together do not move
        // in step.
        life_->SetTime(RandomRange(Fixed(), life_->GetDuration()));
    }
    alive_ = true;
}

void Bonus::SetPosition(const FixedVector* position) {
    GameObject::SetPosition(position);
    MoveNode(node_, position_);
}

void Bonus::Update(Fixed dt) {
    if (!IsAlive()) return;
    if (!entered_ && InMonsterField(position_)) entered_ = true;
    MoveNode(node_, position_);
    if (life_) life_->Advance(dt);
}

bool Bonus::IsAlive() {
    if (!alive_) return false;
    // A bonus may start outside the field and lives until it has been inside once. After Update
    // has seen it inside, leaving the field ends it, though alive_ stays true.
    return !entered_ || InMonsterField(position_);
}

const torvane::FrameRect* Bonus::GetCollisionBox() {
    // A null box takes a collected or departed bonus out of collision.
    return IsAlive() ? &box_ : nullptr;
}

void Bonus::Collide(GameObject* other, const FixedVector* position) {
    // Double dispatch: the other object's handler for bonuses is called, so neither side has to
    // test types.
    other->OnCollideBonus(this, position);
}

void Bonus::OnCollideHeroes(GameObject* other, const FixedVector* position) {
    (void)other;
    (void)position;
    if (!IsAlive()) return;
    // Cleared before Activate, so a second touch returns at the check above and the explosion is
    // spawned once.
    alive_ = false;
    Activate();
}

void Bonus::Activate() {
    SpawnAt(level_, explosionOnActivate_, position_);
}

// This handler and the ones below only forward the position and do not touch alive_ themselves;
// collecting is left to OnCollideHeroes.
void Bonus::OnCollideColumnZone(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideFlyScore(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideBoss(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideBubble(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideMachineJump(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideMachineFly(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideMachineGround(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideBonus(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideExplosion(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideMonsterFire(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideMonster(GameObject*, const FixedVector* position) {
    PassThrough(position);
}
void Bonus::OnCollideBullet(GameObject*, const FixedVector* position) {
    PassThrough(position);
}

}  // namespace vendrask
