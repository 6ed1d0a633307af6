/*
 * Deals one round of damage to the monsters a broadcast gathers, then stays until its animation
 * ends. A clone takes over only the settings that Load read, and OnAddedToLevel builds its own
 * scene and animation from them. The first Update with a level does the damage; further updates
 * only move the animation on, and IsAlive watches for its end.
 */
#include "game/play/weapons/super_bomb.h"

#include "engine/xml/xml_element.h"
#include "framework/scene/scene_file.h"
#include "game/play/level/level.h"
#include "game/play/objects/collect_monsters_message.h"
#include "game/play/objects/creature_keys.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/kind_keys.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

SuperBomb::SuperBomb() : root_(u"SuperBomb: root") {}

// The node, the animation and the gone-off flag keep their defaults, so a copy starts unexploded
// and without a scene.
SuperBomb::SuperBomb(const SuperBomb& other)
    : GameObject(other),
      sceneFile_(other.sceneFile_),
      lifeFile_(other.lifeFile_),
      damage_(other.damage_),
      root_(u"SuperBomb: root") {}

SuperBomb::~SuperBomb() {
    root_.AddChild(bombNode_);
    life_.reset();
}

bool SuperBomb::Load(const torvane::XmlElement* element) {
    if (!element) return true;
    ReadIntKey(*element, u"Damage", damage_);
    ReadTextChildren(*element, {{u"Scene", &sceneFile_}, {u"Life", &lifeFile_}});
    return true;
}

GameObject* SuperBomb::Clone() {
    return new SuperBomb(*this);
}

void SuperBomb::OnAddedToLevel() {
    torvane::LoadSceneFile(sceneFile_, root_);
    bombNode_ = root_.FindByName(u"bomb", true);
    LoadBoundAnimation(lifeFile_, bombNode_, life_);
    if (life_) life_->SetTime(Fixed());
    AttachToLevel(level_, bombNode_);
}

void SuperBomb::Update(Fixed dt) {
    // Goes off once, even when its first frames take no time.
    if (!goneOff_ && level_) {
        goneOff_ = true;
        CollectMonstersMessage collect;
        level_->Broadcast(&collect);
        DamageMessage damage(damage_);
        // The list is complete before the first hit, so nothing that OnDamage sets off runs inside
        // the broadcast.
        for (GameObject* monster : collect.monsters) monster->OnDamage(&damage);
        level_->Shake(true);
    }
    if (life_) life_->AdvanceClamped(dt);
}

bool SuperBomb::IsAlive() {
    // A bomb whose animation did not load still goes off, unseen, and then goes.
    if (!life_) return !goneOff_;
    // Equality is enough, because Update advances with clamping and the time does not run past the
    // duration.
    return life_->GetTime() != life_->GetDuration();
}

void SuperBomb::Collide(GameObject* other, const torvane::FixedVector* position) {
    other->Collide(this, position);
}

}  // namespace vendrask
