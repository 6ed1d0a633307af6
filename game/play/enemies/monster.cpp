/*
 * Runs one enemy from cloning to removal. A clone takes its settings from a prototype, Load may
 * overwrite them, and OnAddedToLevel then builds the scene, hands its node to the level and makes
 * the monster live. From there Update latches the entry into the field, while collisions either
 * move the monster or, for the heroes' bullets, go through Hit, which takes life and pays the
 * reward. The flags alive_ and entered_ together decide whether it still counts, and the
 * destructor reads life_ and the last position to settle what its removal means.
 */
#include "game/play/enemies/monster.h"

#include "framework/scene/scene_file.h"
#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_info.h"
#include "game/play/level/level.h"
#include "game/play/objects/clamped_sum.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/creature_keys.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/monster_removed_message.h"
#include "game/play/objects/spawn.h"
#include "game/play/weapons/bullet.h"
#include "game/shell/data/constants.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::FrameRect;
using torvane::WString;

Monster::Monster() : Monster(u"Monster: root") {}

Monster::Monster(const char16_t* rootName) : root_(rootName) {}

// Copies only settings. The node, both animations and the two flags start afresh, so a clone is
// not alive until OnAddedToLevel has run. Life comes from the other's durability, not its current
// life, so copying a damaged monster gives an undamaged one.
Monster::Monster(const Monster& other, const char16_t* rootName)
    : GameObject(other),
      sceneFile_(other.sceneFile_),
      lifeFile_(other.lifeFile_),
      progressFile_(other.progressFile_),
      explosionOnDie_(other.explosionOnDie_),
      explosionOnDamage_(other.explosionOnDamage_),
      flyScore_(other.flyScore_),
      root_(rootName),
      collisionBox_(other.collisionBox_),
      score_(other.score_),
      damage_(other.damage_),
      durability_(other.durability_),
      life_(other.durability_) {}

Monster::~Monster() {
    // The node hangs in the level while the monster lives, so it goes back under root_ before
    // root_ is destroyed with the other members after this body.
    if (node_ != nullptr) root_.AddChild(node_);
    Level* level = GetLevel();
    if (level == nullptr) return;
    if (level->GetGameInfo() != nullptr) level->GetGameInfo()->MonsterRemoved();
    MonsterRemovedMessage removed(life_ <= 0, MonsterRemovedMessage::KindMonster);
    level->Broadcast(&removed);
    // A destroyed monster has life_ at 0 or less and costs the heroes nothing; one that goes at x
    // = 0 exactly does no harm either.
    if (life_ > 0 && position_.x > Fixed()) {
        DamageMessage hurt(damage_);
        HurtHeroes(&hurt);
    }
}

void Monster::HurtHeroes(Message* damage) {
    // Needs a level: the destructor calls this only after its own null check.
    if (GetLevel()->GetHeroes() != nullptr) GetLevel()->GetHeroes()->OnDamage(damage);
}

// Fails only on a null element; a key that is absent does not make the load fail.
bool Monster::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    ReadIntKey(*element, u"Damage", damage_);
    // A level file's element loads over a clone before it joins the level: its
    // durability is the hits this monster takes, not only the scale of its
    // damage display.
    if (ReadIntKey(*element, u"Durability", durability_)) life_ = durability_;
    ReadIntKey(*element, u"Score", score_);
    ReadCollisionBox(*element, collisionBox_);
    ReadTextChildren(*element, {{u"Scene", &sceneFile_},
                                {u"Life", &lifeFile_},
                                {u"Progress", &progressFile_},
                                {u"ExplosionOnDie", &explosionOnDie_},
                                {u"ExplosionOnDamage", &explosionOnDamage_},
                                {u"FlyScore", &flyScore_}});
    return true;
}

GameObject* Monster::Clone() {
    return new Monster(*this, u"Monster: root");
}

void Monster::OnAddedToLevel() {
    torvane::LoadSceneFile(sceneFile_, root_);
    // The node must be found before the animations are loaded, because they bind to it.
    node_ = root_.FindByName(u"monster", true);
    LoadBoundAnimation(lifeFile_, node_, lifeAnim_);
    // A random phase, so the monsters of one formation do not move in step.
    if (lifeAnim_ != nullptr) lifeAnim_->SetTime(RandomRange(Fixed(), lifeAnim_->GetDuration()));
    LoadBoundAnimation(progressFile_, node_, progressAnim_);
    if (progressAnim_ != nullptr) progressAnim_->SetTime(Fixed());
    MoveNode(node_, position_);
    AttachToLevel(GetLevel(), node_);
    // Set last, once scene, animations and level are in place; until then IsAlive answers false.
    alive_ = true;
}

bool Monster::InField() const {
    const Constants* constants = Constants::Instance();
    if (constants == nullptr) return false;
    // The field is centred on the origin and only its size comes from the limits: with x limits of
    // -500 and 700 it is 1200 wide and spans -600 to 600.
    const FrameRect field(FixedVector(), FixedVector(constants->MonstersXmax - constants->MonstersXmin,
                                                     constants->MonstersYmax - constants->MonstersYmin));
    return field.Contains(position_);
}

void Monster::NoteEntered() {
    // A latch: once set it stays set, which is how IsAlive tells a monster still on its way in
    // from one that has left.
    if (!entered_) entered_ = InField();
}

// Before entry the position does not matter, so a monster may start outside the field. After
// entry, leaving makes this false although alive_ is still true and life remains.
bool Monster::IsAlive() {
    if (!alive_) return false;
    return !entered_ || InField();
}

bool Monster::IsOnScreen() const {
    const Constants* constants = Constants::Instance();
    if (constants == nullptr) return false;
    const FrameRect screen(FixedVector(),
                           FixedVector(Fixed(constants->ScreenWidth), Fixed(constants->ScreenHeight)));
    // Only the size of the collision box is used here, not its offset.
    return BoxesOverlap(FrameRect(position_, collisionBox_.second), screen);
}

const FrameRect* Monster::GetCollisionBox() {
    return IsAlive() ? &collisionBox_ : nullptr;
}

void Monster::Update(Fixed dt) {
    if (!IsAlive()) return;
    // Comes after the IsAlive check, so the monster is first judged by the field test on a later
    // call than the one that marks it entered.
    NoteEntered();
    if (lifeAnim_ != nullptr) lifeAnim_->Advance(dt);
    MoveNode(node_, position_);
}

void Monster::SetPosition(const FixedVector* position) {
    // The node is moved at once as well, so that the picture does not lag behind until the next
    // Update.
    GameObject::SetPosition(position);
    MoveNode(node_, position_);
}

void Monster::Hit(int32_t damage, const FixedVector* position, Bullet* bullet) {
    // Negated in 64 bits, because the negative of the lowest int32_t does not fit in 32. Life may
    // drop below 0: with durability 3 and hits of 2 it goes 3, 1, -1, and the second hit destroys.
    life_ = ClampedSum(life_, -int64_t{damage});
    // Laid out over one second: 0 untouched, 1.0 destroyed.
    if (progressAnim_ != nullptr) progressAnim_->SetTime(DamageFraction(durability_, life_));
    if (life_ < 1) {
        AddHeroesScore(GetLevel(), score_);
        SpawnFlyScore(GetLevel(), flyScore_, *position, score_);
        SpawnAt(GetLevel(), explosionOnDie_, *position);
        // Both callers check for a live monster first, so clearing this keeps the score and the
        // explosion from being given twice. The return also leaves position_ where it was before
        // the fatal hit.
        alive_ = false;
        return;
    }
    SetPosition(position);
    SpawnAt(GetLevel(), explosionOnDamage_,
            bullet != nullptr ? Midpoint(*position, *bullet->GetPosition()) : *position);
}

void Monster::OnCollideBullet(GameObject* other, const FixedVector* position) {
    // Tests alive_ and the screen, not entered_, so a bullet can hit a visible monster that has
    // not yet entered the field, unlike OnDamage.
    if (!alive_ || !IsOnScreen()) return;
    auto* bullet = static_cast<Bullet*>(other);
    if (bullet->GetOwner() == Bullet::OwnerHeroes) {
        Hit(bullet->GetDamage(), position, bullet);
    } else {
        Pass(position);
    }
}

bool Monster::OnDamage(Message* message) {
    // A monster still outside the field cannot be hurt.
    if (!IsAlive() || !entered_) return false;
    // There is no bullet to measure from, so any explosion appears at the monster's own position.
    Hit(static_cast<DamageMessage*>(message)->damage, &position_, nullptr);
    return true;
}

bool Monster::OnCollectMonsters(Message* message) {
    return JoinCollected(message, this, IsAlive());
}

bool Monster::OnCountQuery(Message* message) {
    return AnswerCountQuery(message, CountQueryMessage::KindMonster, *this);
}

// This and the handlers below ignore the other object: whatever it is, the monster just accepts
// the position and loses no life.
void Monster::OnCollideColumnZone(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideFlyScore(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideBoss(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideBubble(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideMachineJump(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideMachineFly(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideMachineGround(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideHeroes(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideBonus(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideExplosion(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideMonsterFire(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Monster::OnCollideMonster(GameObject*, const FixedVector* position) {
    Pass(position);
}

void Monster::Collide(GameObject* other, const FixedVector* position) {
    // Second half of a double dispatch: the other object learns through the handler it receives
    // that it met a monster. MonsterFire overrides this to announce itself separately.
    other->OnCollideMonster(this, position);
}

}  // namespace vendrask
