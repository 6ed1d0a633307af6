/*
 * Gives level objects their common behaviour: moves are reported to the level, destruction is
 * reported to the owner, and loading, updates and collisions do nothing unless a kind overrides
 * them.
 */
#include "game/play/objects/game_object.h"

#include "game/play/level/level.h"
#include "game/play/objects/object_removed_message.h"

namespace vendrask {

GameObject::~GameObject() {
    if (owner_ != nullptr) {
        // The owner must still exist at this point. The message lives on the stack and the derived
        // parts are already destroyed, so the handler must not keep the message or count on the
        // kind's overrides.
        ObjectRemovedMessage message(this);
        owner_->OnObjectRemoved(&message);
        owner_ = nullptr;
    }
}

bool GameObject::Load(const torvane::XmlElement*) {
    return true;
}
void GameObject::Update(torvane::Fixed) {}

void GameObject::OnCollideColumnZone(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideFlyScore(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideBoss(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideBubble(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideMachineJump(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideMachineFly(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideMachineGround(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideHeroes(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideBonus(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideExplosion(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideMonsterFire(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideMonster(GameObject*, const torvane::FixedVector*) {}
void GameObject::OnCollideBullet(GameObject*, const torvane::FixedVector*) {}

void GameObject::SetPosition(const torvane::FixedVector* position) {
    position_ = *position;
    // Called after the position is stored, so the level finds the new one in the object.
    if (level_ != nullptr) level_->ObjectMoved(this);
}

void GameObject::SetLevel(Level* level) {
    level_ = level;
    // Comes after the level is stored because the override needs it to reach the object layer.
    OnAddedToLevel();
}

}  // namespace vendrask
