/*
 * Checks the two ways game objects talk to each other: messages delivered to a numbered handler,
 * and collisions resolved by calling back into the other side. A plain object supplies the minimum
 * overrides and picks its collision handler from a table, while a recording subclass logs what
 * arrives. The tests send one message of each kind or collide pairs, then compare the log with the
 * expected number and the very same pointers. Ownership, cloning and joining a level are checked
 * with the same two classes.
 */
#include "game/play/game_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/play/collect_monsters_message.h"
#include "game/play/count_query_message.h"
#include "game/play/damage_message.h"
#include "game/play/monster_removed_message.h"
#include "game/play/object_removed_message.h"
#include "game/play/set_bullet_message.h"
#include "game/play/set_text_message.h"
#include "game/play/set_weapon_message.h"
#include "game/play/time_scale_message.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::FrameRect;

using CollideHandler = void (GameObject::*)(GameObject*, const FixedVector*);

// The handler that meeting an object of each collision kind calls, in kind order.
const CollideHandler kKindHandlers[] = {
    &GameObject::OnCollideColumnZone,    &GameObject::OnCollideFlyScore,    &GameObject::OnCollideBoss,
    &GameObject::OnCollideBubble,        &GameObject::OnCollideMachineJump, &GameObject::OnCollideMachineFly,
    &GameObject::OnCollideMachineGround, &GameObject::OnCollideHeroes,      &GameObject::OnCollideBonus,
    &GameObject::OnCollideExplosion,     &GameObject::OnCollideMonsterFire, &GameObject::OnCollideMonster,
    &GameObject::OnCollideBullet,
};
// Taken from the table, so the collision loops grow with it; with the 13 handlers listed, kinds
// run from 0 to 12. The numbers passed to Met in Recorder must follow the same order.
constexpr int kKindCount = sizeof(kKindHandlers) / sizeof(kKindHandlers[0]);

// Overrides nothing but what every object must have; with a kind it collides
// like the classes of that kind, without one it forwards like the kindless.
class Plain : public GameObject {
public:
    // A kind is used unchecked as an index into kKindHandlers, so it must be negative for kindless
    // or below kKindCount.
    explicit Plain(int kind = -1) : kind_(kind) {}
    Plain(const Plain& other) = default;

    GameObject* Clone() override { return new Plain(*this); }
    bool IsAlive() override { return true; }
    void OnAddedToLevel() override { ++added; }
    const FrameRect* GetCollisionBox() override { return nullptr; }
    // Second half of a double dispatch: an object with a kind calls the other side's handler for
    // that kind, passing itself. A kindless one swaps the roles and lets the other side choose. At
    // least one side needs a kind, as two kindless objects would forward to each other without
    // end.
    void Collide(GameObject* other, const FixedVector* position) override {
        if (kind_ < 0) {
            other->Collide(this, position);
        } else {
            (other->*kKindHandlers[kind_])(this, position);
        }
    }

    int added = 0;

private:
    int kind_;
};

// Holds bare pointers, which the tests compare by address to prove that the same object and
// position were passed through.
struct Contact {
    int kind;
    GameObject* other;
    const FixedVector* position;
};

// Records every message and contact that reaches it.
class Recorder : public Plain {
public:
    using Plain::Plain;

    // The slot numbers are the message kinds counted from 1, in the order in which OneOfEachKind
    // builds them. Returning true through Got marks the message as handled, unlike the base
    // handlers.
    bool OnObjectRemoved(Message* m) override { return Got(1, m); }
    bool OnSetText(Message* m) override { return Got(2, m); }
    bool OnCollectMonsters(Message* m) override { return Got(3, m); }
    bool OnTimeScale(Message* m) override { return Got(4, m); }
    bool OnDamage(Message* m) override { return Got(5, m); }
    bool OnSetBullet(Message* m) override { return Got(6, m); }
    bool OnSetWeapon(Message* m) override { return Got(7, m); }
    bool OnMonsterRemoved(Message* m) override { return Got(8, m); }
    bool OnCountQuery(Message* m) override { return Got(9, m); }

    // These numbers count from 0 and are the indexes of kKindHandlers, so handler and number must
    // be changed together.
    void OnCollideColumnZone(GameObject* o, const FixedVector* p) override { Met(0, o, p); }
    void OnCollideFlyScore(GameObject* o, const FixedVector* p) override { Met(1, o, p); }
    void OnCollideBoss(GameObject* o, const FixedVector* p) override { Met(2, o, p); }
    void OnCollideBubble(GameObject* o, const FixedVector* p) override { Met(3, o, p); }
    void OnCollideMachineJump(GameObject* o, const FixedVector* p) override { Met(4, o, p); }
    void OnCollideMachineFly(GameObject* o, const FixedVector* p) override { Met(5, o, p); }
    void OnCollideMachineGround(GameObject* o, const FixedVector* p) override { Met(6, o, p); }
    void OnCollideHeroes(GameObject* o, const FixedVector* p) override { Met(7, o, p); }
    void OnCollideBonus(GameObject* o, const FixedVector* p) override { Met(8, o, p); }
    void OnCollideExplosion(GameObject* o, const FixedVector* p) override { Met(9, o, p); }
    void OnCollideMonsterFire(GameObject* o, const FixedVector* p) override { Met(10, o, p); }
    void OnCollideMonster(GameObject* o, const FixedVector* p) override { Met(11, o, p); }
    void OnCollideBullet(GameObject* o, const FixedVector* p) override { Met(12, o, p); }

    std::vector<int> slots;
    std::vector<Message*> messages;
    std::vector<GameObject*> removed;
    std::vector<Contact> contacts;

private:
    bool Got(int slot, Message* m) {
        slots.push_back(slot);
        messages.push_back(m);
        // The object is copied out at once because the message need not outlive the call. The cast
        // holds since slot 1 is passed by OnObjectRemoved alone.
        if (slot == 1) removed.push_back(static_cast<ObjectRemovedMessage*>(m)->object);
        return true;
    }
    void Met(int kind, GameObject* other, const FixedVector* position) {
        contacts.push_back({kind, other, position});
    }
};

// The order is part of the contract: the message at index i must be of kind i + 1, for example the
// damage message at index 4 is kind 5.
std::vector<std::unique_ptr<Message>> OneOfEachKind() {
    std::vector<std::unique_ptr<Message>> all;
    all.push_back(std::make_unique<ObjectRemovedMessage>(nullptr));
    all.push_back(std::make_unique<SetTextMessage>("300"));
    all.push_back(std::make_unique<CollectMonstersMessage>());
    all.push_back(std::make_unique<TimeScaleMessage>(Fixed(0.5), Fixed(10)));
    all.push_back(std::make_unique<DamageMessage>(1000));
    all.push_back(std::make_unique<SetBulletMessage>("Bullet_Rocket", Fixed(10)));
    all.push_back(std::make_unique<SetWeaponMessage>("Weapon_Automatic", Fixed(10)));
    all.push_back(std::make_unique<MonsterRemovedMessage>(true, MonsterRemovedMessage::KindBonus));
    all.push_back(std::make_unique<CountQueryMessage>());
    return all;
}

TEST(GameObject, EveryKindReachesTheHandlerOfItsNumber) {
    auto all = OneOfEachKind();
    Recorder receiver;
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(all[i]->DeliverTo(&receiver)) << "kind " << i + 1;
    }
    ASSERT_EQ(receiver.slots, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Comparing addresses is valid here because the messages are still owned by the vector.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(receiver.messages[i], all[i].get());
}

TEST(GameObject, AnObjectThatHandlesNothingAnswersFalseAndIsUntouched) {
    auto all = OneOfEachKind();
    Plain object;
    const FixedVector where(Fixed(3), Fixed(-4));
    object.SetPosition(&where);
    // Plain overrides no message handler, so this runs the base class's answer for the nine kinds.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_FALSE(all[i]->DeliverTo(&object)) << "kind " << i + 1;
    EXPECT_EQ(*object.GetPosition(), where);
    EXPECT_EQ(object.GetOwner(), nullptr);
    EXPECT_EQ(object.GetLevel(), nullptr);

    // An unhandled query must come back with its initial zeros, so that a sender adding up answers
    // gets nothing from this object.
    CountQueryMessage query;
    EXPECT_FALSE(object.OnCountQuery(&query));
    EXPECT_EQ(query.count, 0);
    EXPECT_EQ(query.kind, 0);
    CollectMonstersMessage collect;
    EXPECT_FALSE(collect.DeliverTo(&object));
    EXPECT_TRUE(collect.monsters.empty());
}

TEST(GameObject, CloneKeepsThePositionButNeitherOwnerNorLevel) {
    Recorder owner;
    Plain prototype;
    const FixedVector where(Fixed(12.5), Fixed(7));
    prototype.SetPosition(&where);
    prototype.SetOwner(&owner);
    prototype.SetLevel(reinterpret_cast<Level*>(&owner));  // only stored, never used here
    std::unique_ptr<GameObject> copy(prototype.Clone());
    EXPECT_EQ(*copy->GetPosition(), where);
    // The clone must have a position of its own; a shared one would make moving the copy move the
    // prototype.
    EXPECT_NE(copy->GetPosition(), prototype.GetPosition());
    EXPECT_EQ(copy->GetOwner(), nullptr);
    EXPECT_EQ(copy->GetLevel(), nullptr);
    // Without an owner the prototype's destructor has nobody to notify.
    prototype.SetOwner(nullptr);
}

// The hook runs inside SetLevel and reads the level back. If it ran before the pointer was stored,
// it would see null, and objects that use their level on joining would fail.
TEST(GameObject, SetLevelStoresTheLevelBeforeTheObjectJoins) {
    struct Joiner : Plain {
        void OnAddedToLevel() override { seen = GetLevel(); }
        Level* seen = nullptr;
    } object;
    Level* level = reinterpret_cast<Level*>(&object);  // only stored, never used here
    object.SetLevel(level);
    EXPECT_EQ(object.seen, level);
}

TEST(GameObject, DestroyingAnOwnedObjectTellsTheOwnerOnce) {
    Recorder owner;
    auto object = std::make_unique<Plain>();
    // Kept for its address: after the reset the pointer is compared with what the owner was told,
    // never dereferenced.
    GameObject* raw = object.get();
    object->SetOwner(&owner);
    object.reset();
    EXPECT_EQ(owner.removed, (std::vector<GameObject*>{raw}));
    EXPECT_EQ(owner.slots, (std::vector<int>{1}));
}

TEST(GameObject, CollideCallsTheOtherSidesHandlerForItsKind) {
    const FixedVector where(Fixed(1), Fixed(2));
    for (int kind = 0; kind < kKindCount; ++kind) {
        Plain mover(kind);
        Recorder other;
        mover.Collide(&other, &where);
        ASSERT_EQ(other.contacts.size(), 1u) << "kind " << kind;
        EXPECT_EQ(other.contacts[0].kind, kind);
        EXPECT_EQ(other.contacts[0].other, &mover);
        EXPECT_EQ(other.contacts[0].position, &where);
    }
}

// Traces the swapped route: the kindless object calls Collide on the other, which has a kind and
// so calls the handler back on the kindless one. The record therefore lands on the caller's side
// and the other side stays empty.
TEST(GameObject, KindlessCollideEndsInItsOwnHandlerForTheOthersKind) {
    const FixedVector where(Fixed(-5), Fixed(9));
    for (int kind = 0; kind < kKindCount; ++kind) {
        Recorder kindless;
        Recorder other(kind);
        kindless.Collide(&other, &where);
        EXPECT_TRUE(other.contacts.empty()) << "kind " << kind;
        ASSERT_EQ(kindless.contacts.size(), 1u) << "kind " << kind;
        EXPECT_EQ(kindless.contacts[0].kind, kind);
        EXPECT_EQ(kindless.contacts[0].other, &other);
        EXPECT_EQ(kindless.contacts[0].position, &where);
    }
    // The base handlers do nothing at all.
    Plain kindless;
    // Kind 11 leads to OnCollideMonster, which Plain does not override.
    Plain other(11);
    kindless.Collide(&other, &where);
    EXPECT_EQ(*kindless.GetPosition(), FixedVector());
}

}  // namespace
}  // namespace vendrask
