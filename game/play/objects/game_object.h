#pragma once

#include <cstdint>

#include "engine/core/fixed_vector.h"
#include "engine/core/frame_rect.h"
#include "game/play/objects/message_receiver.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

class Level;

// The base of everything that lives in a level. Objects talk through the
// message handlers and meet through collisions: `Collide` of an object of
// collision kind k calls the other object's handler for kind k, so each side
// learns whom it met without any type test. A class without a kind forwards
// `Collide` to the other object with itself, which ends in one of its own
// handlers, all of which do nothing.
class GameObject : public MessageReceiver {
public:
    GameObject() : serial_(NextSerial()) {}
    GameObject& operator=(const GameObject&) = delete;
    // Tells the owner (if any) that this object is gone. Derived destructors
    // run first, while the level pointer is still set.
    ~GameObject() override;

    // Reads the kind's data from a prototype or level-file element.
    virtual bool Load(const torvane::XmlElement* element);
    virtual void Update(torvane::Fixed dt);
    // A new object equal to this prototype, not yet in a level.
    virtual GameObject* Clone() = 0;
    virtual bool IsAlive() = 0;
    // Called once when the object joins a level: load the scene, find the
    // nodes and hang them under the level's object layer.
    virtual void OnAddedToLevel() = 0;
    // Centre and size relative to the object's position; null for an object
    // that takes part in no collision.
    virtual const torvane::FrameRect* GetCollisionBox() = 0;
    // False for a kind whose box is always null: the level's collision index
    // then leaves it out of every move's walk.
    virtual bool MayCollide() const { return true; }
    // True for what the heroes bring into a level themselves (their shots,
    // their column zone) rather than the level's data: the level never
    // refuses it for want of room.
    virtual bool IsHeroesOwn() const { return false; }
    // True for a kind that goes only where its formation carries it
    // (monsters, bonuses); every other kind moves itself.
    virtual bool MovesOnlyWhenCarried() const { return false; }

    // One handler per collision kind, in kind order. The position is where
    // this object stands for the contact.
    virtual void OnCollideColumnZone(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideFlyScore(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideBoss(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideBubble(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideMachineJump(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideMachineFly(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideMachineGround(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideHeroes(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideBonus(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideExplosion(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideMonsterFire(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideMonster(GameObject* other, const torvane::FixedVector* position);
    virtual void OnCollideBullet(GameObject* other, const torvane::FixedVector* position);

    // Calls the other object's handler for this object's kind with this
    // object and the same position.
    virtual void Collide(GameObject* other, const torvane::FixedVector* position) = 0;

    // Set by a formation for the objects it spawns.
    void SetOwner(GameObject* owner) { owner_ = owner; }
    GameObject* GetOwner() const { return owner_; }
    const torvane::FixedVector* GetPosition() const { return &position_; }
    // Copies the position and tells the level. Kinds with a scene node add
    // their own SetPosition that moves the node too.
    void SetPosition(const torvane::FixedVector* position);
    // Stores the level, then calls OnAddedToLevel.
    void SetLevel(Level* level);
    Level* GetLevel() const { return level_; }
    // A number no other object of this run has had: an object made where a
    // destroyed one stood can still be told apart from it.
    uint64_t GetSerial() const { return serial_; }

protected:
    // The base of every Clone: the position only; the copy has no owner and
    // no level.
    GameObject(const GameObject& other) : position_(other.position_), serial_(NextSerial()) {}

    GameObject* owner_ = nullptr;
    Level* level_ = nullptr;
    // Changed only through GameObject::SetPosition: the level's collision
    // index follows every move of its objects.
    torvane::FixedVector position_;

private:
    friend class CollisionIndex;

    static uint64_t NextSerial() { return ++last_serial_; }

    static inline uint64_t last_serial_ = 0;
    uint64_t serial_;
    // The object's place in its level's collision index; a clone has none.
    uint32_t collision_slot_ = 0;
};

}  // namespace vendrask
