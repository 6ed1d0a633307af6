/*
 * Implements a bomb that damages every collected monster once and then lives until its animation
 * ends. Load fills in the file names and damage, Clone copies them, and OnAddedToLevel builds the
 * scene. The first Update with a level sets off the blast, and later ones just play the animation.
 */
#include "game/play/super_bomb.h"

#include "engine/xml/xml_element.h"
#include "framework/scene/scene_file.h"
#include "game/play/collect_monsters_message.h"
#include "game/play/damage_message.h"
#include "game/play/level.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

SuperBomb::SuperBomb() : root_(u"SuperBomb: root") {}

// Only the settings are copied; the clone gets an empty root of its own and loads its scene when
// added.
SuperBomb::SuperBomb(const SuperBomb& other)
    : GameObject(other),
      sceneFile_(other.sceneFile_),
      lifeFile_(other.lifeFile_),
      damage_(other.damage_),
      root_(u"SuperBomb: root") {}

SuperBomb::~SuperBomb() {
    root_.AddChild(bombNode_);
    // The animation may be bound to bombNode_, so it is dropped while root_ still exists.
    life_.reset();
}

bool SuperBomb::Load(const torvane::XmlElement* element) {
    // A null element counts as success and keeps the current settings.
    if (!element) return true;
    WString damage;
    if (element->GetAttribute(u"Damage", damage)) damage_ = torvane::ParseInt(damage);
    for (const auto& child : element->GetChildren()) {
        if (child->GetName() == u"Scene") sceneFile_ = child->GetText();
        if (child->GetName() == u"Life") lifeFile_ = child->GetText();
    }
    return true;
}

GameObject* SuperBomb::Clone() {
    return new SuperBomb(*this);
}

void SuperBomb::OnAddedToLevel() {
    torvane::LoadSceneFile(sceneFile_, root_);
    life_ = torvane::LoadAnimationFile(lifeFile_);
    bombNode_ = root_.FindByName(u"bomb", true);
    if (life_) {
        if (bombNode_) life_->Bind(bombNode_, true);
        life_->SetTime(Fixed());
    }
    if (level_ && bombNode_) {
        if (torvane::Node* layer = level_->GetObjectLayer()) layer->AddChild(bombNode_);
    }
}

void SuperBomb::Update(Fixed dt) {
    // Goes off once, even when its first frames take no time.
    if (!goneOff_ && level_) {
        goneOff_ = true;
        // Targets are gathered first and hurt after Broadcast returns, so OnDamage does not run in
        // the middle of the broadcast.
        CollectMonstersMessage collect;
        level_->Broadcast(&collect);
        DamageMessage damage(damage_);
        for (GameObject* monster : collect.monsters) monster->OnDamage(&damage);
        level_->Shake(true);
    }
    // IsAlive compares the time with the duration for equality, so the advance has to stop exactly
    // at the end.
    if (life_) life_->AdvanceClamped(dt);
}

bool SuperBomb::IsAlive() {
    // A bomb whose animation did not load still goes off, unseen, and then goes.
    if (!life_) return !goneOff_;
    return life_->GetTime() != life_->GetDuration();
}

void SuperBomb::Collide(GameObject* other, const torvane::FixedVector* position) {
    other->Collide(this, position);
}

}  // namespace vendrask
