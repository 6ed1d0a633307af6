/*
 * Flies a bullet along its own path and settles what each collision does to it. Load reads a
 * prototype, Clone copies it, and OnAddedToLevel loads the scene and makes the copy alive. Each
 * Update asks the path for a target and offers it to the level's MoveObject. The collision
 * handlers either accept the position through Pass or clear alive_ through Die, mostly according
 * to the bullet's side.
 */
#include "game/play/weapons/bullet.h"

#include "framework/scene/scene_file.h"
#include "game/play/enemies/monster.h"
#include "game/play/level/level.h"
#include "game/play/objects/creature_keys.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/monster_removed_message.h"
#include "game/play/objects/spawn.h"
#include "game/play/objects/time_scale_message.h"
#include "game/shell/data/constants.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::WString;

namespace {

// Centred on the origin; only the differences of the constants count.
torvane::FrameRect BulletField() {
    const Constants* constants = Constants::Instance();
    if (constants == nullptr) return {};
    // Limits of 100 and 900 give a width of 800 around x = 0, not a field that starts at 100.
    return {FixedVector(), FixedVector(constants->BulletsXmax - constants->BulletsXmin,
                                       constants->BulletsYmax - constants->BulletsYmin)};
}

}  // namespace

Bullet::Bullet() : root_(u"Bullet: root") {}

// The path is cloned so that each bullet advances separately. The node, the animation and alive_
// keep their initial values, so a copy is not alive until OnAddedToLevel.
Bullet::Bullet(const Bullet& other)
    : GameObject(other),
      sceneFile_(other.sceneFile_),
      lifeFile_(other.lifeFile_),
      explosionOnDie_(other.explosionOnDie_),
      root_(u"Bullet: root"),
      side_(other.side_),
      damage_(other.damage_),
      collisionBox_(other.collisionBox_),
      path_(other.path_ != nullptr ? other.path_->Clone() : nullptr),
      timeScale_(other.timeScale_),
      timeScaleLeft_(other.timeScaleLeft_) {}

Bullet::~Bullet() {
    // The node goes back under root_ before the members are destroyed. lifeAnim_ is declared after
    // root_, so it is destroyed ahead of the tree.
    if (node_ != nullptr) root_.AddChild(node_);
    if (GetLevel() != nullptr && side_ == OwnerHeroes) {
        // Die clears alive_, while leaving the field does not, so a bullet that flew out reports
        // false here.
        MonsterRemovedMessage removed(!alive_, MonsterRemovedMessage::KindHeroBullet);
        GetLevel()->Broadcast(&removed);
    }
}

// Damage and a loadable path are required. Owner is optional, and text other than "Good" or "Bad"
// keeps the current side. A failed load may already have changed some fields.
bool Bullet::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    WString text;
    if (element->GetAttribute(u"Owner", text)) {
        if (text == u"Good") {
            side_ = OwnerHeroes;
        } else if (text == u"Bad") {
            side_ = OwnerEnemies;
        }
    }
    if (!element->GetAttribute(u"Damage", text)) return false;
    damage_ = torvane::ParseInt(text);
    ReadCollisionBox(*element, collisionBox_);
    ReadTextChildren(*element,
                     {{u"Scene", &sceneFile_}, {u"Life", &lifeFile_}, {u"ExplosionOnDie", &explosionOnDie_}});
    if (!LoadPathChildren(*element, path_)) return false;
    return true;
}

GameObject* Bullet::Clone() {
    return new Bullet(*this);
}

void Bullet::OnAddedToLevel() {
    if (path_ == nullptr) return;
    // Update takes positions from the path, so the path must start at the spawn point.
    path_->SetPosition(position_);
    torvane::LoadSceneFile(sceneFile_, root_);
    node_ = root_.FindByName(u"bullet", true);
    MoveNode(node_, position_);
    AttachToLevel(GetLevel(), node_);
    LoadBoundAnimation(lifeFile_, node_, lifeAnim_);
    alive_ = true;
}

bool Bullet::IsAlive() {
    // Leaving the field ends the bullet without Die being called.
    return alive_ && BulletField().Contains(position_);
}

const torvane::FrameRect* Bullet::GetCollisionBox() {
    return IsAlive() ? &collisionBox_ : nullptr;
}

bool Bullet::OnTimeScale(Message* message) {
    // The heroes' bullets are never slowed.
    if (side_ != OwnerEnemies || !IsAlive()) return false;
    // The message must be a TimeScaleMessage. A new one replaces the running factor and time; they
    // do not add up.
    auto* scale = static_cast<TimeScaleMessage*>(message);
    timeScale_ = scale->koef;
    timeScaleLeft_ = scale->time;
    return true;
}

void Bullet::Update(Fixed dt) {
    // The timer uses unscaled time and is tested before it is reduced. With 0.5 left and frames of
    // 0.3, two frames are scaled and the third restores the factor to 1.
    if (timeScaleLeft_ > Fixed()) {
        timeScaleLeft_ -= dt;
    } else {
        timeScale_ = Fixed(1);
    }
    if (!IsAlive() || path_ == nullptr) return;
    if (lifeAnim_ != nullptr) lifeAnim_->Advance(dt);
    // Only the flight is scaled; the animation above advances by the plain frame time.
    path_->Update(Fixed::Multiply(timeScale_, dt));
    const FixedVector target = path_->GetPosition();
    // When MoveObject answers false, position_ stays as the call left it. The base setter is
    // enough here because the node is moved just below.
    if (GetLevel()->MoveObject(this, &target)) GameObject::SetPosition(&target);
    MoveNode(node_, position_);
}

void Bullet::SetPosition(const FixedVector* position) {
    GameObject::SetPosition(position);
    MoveNode(node_, position_);
}

void Bullet::Pass(const FixedVector* position) {
    SetPosition(position);
}

// Shared by the boss and machine handlers, which let enemy bullets through.
void Bullet::StopWhenHeroes(const FixedVector* position) {
    if (side_ == OwnerHeroes) {
        Die();
    } else {
        Pass(position);
    }
}

void Bullet::OnCollideColumnZone(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Bullet::OnCollideFlyScore(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Bullet::OnCollideBonus(GameObject*, const FixedVector* position) {
    Pass(position);
}
void Bullet::OnCollideExplosion(GameObject*, const FixedVector* position) {
    Pass(position);
}

void Bullet::OnCollideBoss(GameObject*, const FixedVector* position) {
    StopWhenHeroes(position);
}
void Bullet::OnCollideMachineJump(GameObject*, const FixedVector* position) {
    StopWhenHeroes(position);
}
void Bullet::OnCollideMachineFly(GameObject*, const FixedVector* position) {
    StopWhenHeroes(position);
}
void Bullet::OnCollideMachineGround(GameObject*, const FixedVector* position) {
    StopWhenHeroes(position);
}

// Bubbles stop bullets of both sides.
void Bullet::OnCollideBubble(GameObject*, const FixedVector*) {
    Die();
}

void Bullet::OnCollideHeroes(GameObject*, const FixedVector* position) {
    if (side_ == OwnerEnemies) {
        Die();
    } else {
        Pass(position);
    }
}

void Bullet::OnCollideMonster(GameObject* other, const FixedVector* position) {
    // A monster that is not on screen lets heroes' bullets pass. The cast is evaluated only for
    // the heroes' side and needs other to be a Monster.
    if (side_ == OwnerHeroes && static_cast<Monster*>(other)->IsOnScreen()) {
        Die();
    } else {
        Pass(position);
    }
}

void Bullet::OnCollideMonsterFire(GameObject* other, const FixedVector* position) {
    // The same cast applies, so a fire monster must be a Monster too.
    OnCollideMonster(other, position);
}

void Bullet::OnCollideBullet(GameObject* other, const FixedVector* position) {
    if (static_cast<Bullet*>(other)->side_ == side_) {
        Pass(position);
        return;
    }
    if (side_ == OwnerHeroes) {
        // Halfway between where the bullet was drawn and where it meets.
        FixedVector drawn = position_;
        // Without a node, position_ stands in for the drawn place. Drawn at x = 10 and meeting at
        // x = 20, the explosion appears at 15.
        if (node_ != nullptr) {
            node_->GetFixed(u"Xpos", drawn.x);
            node_->GetFixed(u"Ypos", drawn.y);
        }
        // Only the heroes' bullet spawns the explosion, so when both opposing bullets get this
        // call there is one, not two.
        SpawnAt(GetLevel(), explosionOnDie_, Midpoint(*position, drawn));
    }
    Die();
}

void Bullet::Collide(GameObject* other, const FixedVector* position) {
    // Second step of the dispatch: the other object's class decides how it reacts to a bullet.
    other->OnCollideBullet(this, position);
}

}  // namespace vendrask
