/*
 * Plays a one-shot effect: the copy from Clone loads its scene and animation when added to a
 * level, Update advances the animation, and IsAlive turns false once the time reaches the
 * duration.
 */
#include "game/play/enemies/explosion.h"

#include "framework/scene/scene_file.h"
#include "game/play/level/level.h"
#include "game/play/objects/creature_keys.h"

namespace vendrask {

using torvane::Fixed;
using torvane::XmlElement;

Explosion::Explosion() : root_(u"Explosion: root") {}

Explosion::Explosion(const Explosion& other)
    : GameObject(other),
      sceneFile_(other.sceneFile_),
      lifeFile_(other.lifeFile_),
      root_(u"Explosion: root") {}

Explosion::~Explosion() {
    // The node went to the level in OnAddedToLevel; it returns to root_ before root_ is destroyed.
    if (node_ != nullptr) root_.AddChild(node_);
}

bool Explosion::Load(const XmlElement* element) {
    if (element == nullptr) return false;
    ReadTextChildren(*element, {{u"Scene", &sceneFile_}, {u"Life", &lifeFile_}});
    return true;
}

GameObject* Explosion::Clone() {
    return new Explosion(*this);
}

void Explosion::OnAddedToLevel() {
    torvane::LoadSceneFile(sceneFile_, root_);
    node_ = root_.FindByName(u"explosion", true);
    LoadBoundAnimation(lifeFile_, node_, anim_);
    if (anim_ != nullptr) anim_->SetTime(Fixed());
    MoveNode(node_, position_);
    AttachToLevel(GetLevel(), node_);
}

void Explosion::Update(Fixed dt) {
    MoveNode(node_, position_);
    // Clamping makes the time meet the duration exactly, as the comparison in IsAlive needs.
    if (anim_ != nullptr) anim_->AdvanceClamped(dt);
}

bool Explosion::IsAlive() {
    return anim_ != nullptr && anim_->GetTime() != anim_->GetDuration();
}

void Explosion::Collide(GameObject* other, const torvane::FixedVector* position) {
    other->OnCollideExplosion(this, position);
}

}  // namespace vendrask
