/*
 * Implements an object that the heroes pick up by touching it and that other objects pass through.
 * Load fills in a description, copies carry that description only, and OnAddedToLevel builds the
 * scene node and animation from it. From then on two flags steer everything: alive_ falls when the
 * heroes collect the bonus, and entered_ rises once it has been inside the field, after which
 * leaving the field ends it. Update, the collision box and the pickup all go through IsAlive,
 * which combines the two.
 */
#include "game/play/bonus.h"

#include "engine/xml/xml_element.h"
#include "framework/scene/node.h"
#include "framework/scene/scene_file.h"
#include "framework/scene/scene_keys.h"
#include "game/play/count_query_message.h"
#include "game/play/creature_house.h"
#include "game/play/game_info.h"
#include "game/play/level.h"
#include "game/play/monster_removed_message.h"
#include "game/shell/constants.h"
#include "game/shell/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::WString;
using torvane::XmlElement;

namespace {

// The monsters' field: centred on the origin, edges included. Without the
// constants there is no field.
bool InField(const FixedVector& position) {
    const Constants* constants = Constants::Instance();
    if (!constants) return false;
    // Only the differences of the limits count: with Xmin 100 and Xmax 740 the field is 640 wide
    // and reaches from -320 to 320.
    const torvane::FrameRect field(FixedVector(),
                                   FixedVector(constants->MonstersXmax - constants->MonstersXmin,
                                               constants->MonstersYmax - constants->MonstersYmin));
    return field.Contains(position);
}

// With several children of that name the last one wins; with none the field keeps its value.
void ReadChildText(const XmlElement& element, const char16_t* name, WString& field) {
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() == name) field = child->GetText();
    }
}

// A missing attribute leaves the field as it was, so defaults set beforehand survive.
void ReadFixed(const XmlElement& element, const char16_t* name, Fixed& field) {
    WString text;
    if (element.GetAttribute(name, text)) torvane::ParseFixed(text, field);
}

// A null node is accepted because the position can be set before the scene is loaded, and a scene
// may lack the expected node.
void MoveNode(torvane::Node* node, const FixedVector& position) {
    if (!node) return;
    node->SetFixed(torvane::Key(torvane::SceneKey::Xpos), position.x);
    node->SetFixed(torvane::Key(torvane::SceneKey::Ypos), position.y);
}

}  // namespace

void ReadBonusInt(const XmlElement& element, const char16_t* name, int32_t& field) {
    WString text;
    if (element.GetAttribute(name, text)) field = torvane::ParseInt(text);
}

void ReadBonusFixed(const XmlElement& element, const char16_t* name, Fixed& field) {
    ReadFixed(element, name, field);
}

Bonus::Bonus() : root_(u"Bonus: root") {}

// Copies what Load has read, not the node, the animation or the two flags. Each copy gets its own
// scene in OnAddedToLevel, so two bonuses never move the same node.
Bonus::Bonus(const Bonus& other)
    : GameObject(other),
      scene_(other.scene_),
      lifeFile_(other.lifeFile_),
      explosionOnActivate_(other.explosionOnActivate_),
      root_(u"Bonus: root"),
      box_(other.box_) {}

Bonus::~Bonus() {
    // Takes the node back from the level's object layer, where OnAddedToLevel had put it.
    root_.AddChild(node_);
    if (level_) {
        if (GameInfo* info = level_->GetGameInfo()) info->MonsterRemoved();
        // The first argument tells how the bonus ended: true after a pickup, which cleared alive_,
        // and false when it merely left the field, since that leaves alive_ set.
        MonsterRemovedMessage removed(!alive_, MonsterRemovedMessage::KindBonus);
        level_->Broadcast(&removed);
    }
    // The animation drives nodes of the root: it goes first.
    life_.reset();
}

bool Bonus::OnCountQuery(Message* message) {
    static_cast<CountQueryMessage*>(message)->kind = CountQueryMessage::KindBonus;
    return true;
}

// A null element is accepted and changes nothing. LoadKind sees the element before the common
// fields are read.
bool Bonus::Load(const XmlElement* element) {
    if (!element) return true;
    LoadKind(*element);
    ReadFixed(*element, u"CollisionPosX", box_.first.x);
    ReadFixed(*element, u"CollisionPosY", box_.first.y);
    ReadFixed(*element, u"CollisionSizeX", box_.second.x);
    ReadFixed(*element, u"CollisionSizeY", box_.second.y);
    ReadChildText(*element, u"Scene", scene_);
    ReadChildText(*element, u"Life", lifeFile_);
    ReadChildText(*element, u"ExplosionOnActivate", explosionOnActivate_);
    return true;
}

void Bonus::OnAddedToLevel() {
    torvane::LoadSceneFile(scene_, root_);
    // May be null when the scene has no such node; the steps below then skip it, and the bonus
    // still lives and collides without a picture.
    node_ = root_.FindByName(u"bonus", true);
    MoveNode(node_, position_);
    if (level_ && node_) {
        if (torvane::Node* layer = level_->GetObjectLayer()) layer->AddChild(node_);
    }
    life_ = torvane::LoadAnimationFile(lifeFile_);
    if (life_) {
        if (node_) life_->Bind(node_, true);
        // A random starting point keeps bonuses with the same animation from moving in step.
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
    // Latches and is never cleared here, so a bonus may start outside the field and drift in.
    if (!entered_ && InField(position_)) entered_ = true;
    // Repeated each frame, so the node follows position_ even when it was changed without
    // SetPosition.
    MoveNode(node_, position_);
    if (life_) life_->Advance(dt);
}

// With a field from -320 to 320, a bonus starting at x 350 is alive although outside; at 310 it
// counts as entered, and at -321 it is over. Without constants it never enters, so only a pickup
// ends it.
bool Bonus::IsAlive() {
    if (!alive_) return false;
    return !entered_ || InField(position_);
}

// Null stands for no box, which takes a finished bonus out of collision. The pointer is to a
// member and lasts only as long as the bonus.
const torvane::FrameRect* Bonus::GetCollisionBox() {
    return IsAlive() ? &box_ : nullptr;
}

// Second half of a double dispatch: the other object's handler for bonuses is chosen by its own
// type.
void Bonus::Collide(GameObject* other, const FixedVector* position) {
    other->OnCollideBonus(this, position);
}

void Bonus::OnCollideHeroes(GameObject* other, const FixedVector* position) {
    (void)other;
    (void)position;
    if (!IsAlive()) return;
    // Cleared before Activate, so another touch in the same frame fails the test above and can't
    // trigger the effect twice.
    alive_ = false;
    Activate();
}

void Bonus::Activate() {
    std::unique_ptr<GameObject> explosion = CreateCreature(explosionOnActivate_);
    if (!explosion || !level_) return;
    explosion->SetPosition(&position_);
    // Ownership passes to the level here. On the early return above, the unique_ptr destroys an
    // explosion that has no level to go to.
    level_->AddObject(explosion.release());
}

// This and the handlers below treat the contact as none and let the other object pass; only the
// heroes' handler above ends the bonus.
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
// Bullets pass as well, so a bonus can't be shot away.
void Bonus::OnCollideBullet(GameObject*, const FixedVector* position) {
    PassThrough(position);
}

}  // namespace vendrask
