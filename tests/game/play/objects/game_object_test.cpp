/*
 * Checks what every level object gets from its base class: the routing of messages and collisions,
 * cloning, and the ties to owner and level. A message calls the receiver's handler through
 * DeliverTo, and Collide calls a handler on the other object. Recorder notes which handler ran,
 * while Plain keeps the base handlers, so the tests see both a handled and an unhandled call.
 * Handlers are told apart by number: messages count from 1, collision kinds from 0.
 */
#include "game/play/objects/game_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/play/objects/collect_monsters_message.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/monster_removed_message.h"
#include "game/play/objects/object_removed_message.h"
#include "game/play/objects/set_bullet_message.h"
#include "game/play/objects/set_text_message.h"
#include "game/play/objects/set_weapon_message.h"
#include "game/play/objects/time_scale_message.h"
#include "tests/game/play/probe_object.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::FrameRect;

using testing::KindCount;
using testing::KindHandlers;
using Recorder = testing::ProbeObject;

// Overrides nothing but what every object must have; with a kind it collides
// like the classes of that kind, without one it forwards like the kindless.
class Plain : public GameObject {
public:
    // A kind from 0 to 12 is an index into KindHandlers and is not checked; a negative one makes
    // the object kindless.
    explicit Plain(int kind = -1) : kind_(kind) {}
    Plain(const Plain& other) = default;

    GameObject* Clone() override { return new Plain(*this); }
    bool IsAlive() override { return true; }
    void OnAddedToLevel() override {}
    const FrameRect* GetCollisionBox() override { return nullptr; }
    void Collide(GameObject* other, const FixedVector* position) override {
        if (kind_ < 0) {
            // Hands the contact back with the roles swapped, so that the other side picks the
            // handler by its own kind. One of the two must have a kind: two kindless objects would
            // call each other without end.
            other->Collide(this, position);
        } else {
            (other->*KindHandlers[kind_])(this, position);
        }
    }

private:
    int kind_;
};

// The order is part of the result: the message at index i must reach slot i + 1. The vector owns
// the messages, so their addresses stay valid for comparing after delivery.
std::vector<std::unique_ptr<Message>> OneOfEachKind() {
    std::vector<std::unique_ptr<Message>> all;
    // Null is enough here, as Recorder stores the removed object's pointer without following it.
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
    // Recorder adds to slots and messages together, so nine slots also make the indexing below
    // valid.
    ASSERT_EQ(receiver.slots, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Equal addresses show that the handler gets the message itself and not a copy.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(receiver.messages[i], all[i].get());
}

TEST(GameObject, AnObjectThatHandlesNothingAnswersFalseAndIsUntouched) {
    auto all = OneOfEachKind();
    Plain object;
    // A place other than the origin, so that a handler that reset the position would be noticed.
    const FixedVector where(Fixed(3), Fixed(-4));
    object.SetPosition(&where);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_FALSE(all[i]->DeliverTo(&object)) << "kind " << i + 1;
    EXPECT_EQ(*object.GetPosition(), where);
    EXPECT_EQ(object.GetOwner(), nullptr);
    EXPECT_EQ(object.GetLevel(), nullptr);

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
    // The copy must have a position of its own, or moving it would move the prototype too.
    EXPECT_NE(copy->GetPosition(), prototype.GetPosition());
    EXPECT_EQ(copy->GetOwner(), nullptr);
    EXPECT_EQ(copy->GetLevel(), nullptr);
    // With its owner cleared, the prototype sends no removal message when it is destroyed at the
    // end of the test.
    prototype.SetOwner(nullptr);
}

// SetLevel itself calls OnAddedToLevel, and an override may rely on GetLevel there. If the hook
// were not called, seen would stay null and the test would fail.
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
    // Kept for its address alone: after the reset it may be compared but not followed.
    GameObject* raw = object.get();
    object->SetOwner(&owner);
    object.reset();
    EXPECT_EQ(owner.removed, (std::vector<GameObject*>{raw}));
    // Slot 1 is the removal message; a single entry means that destruction sent the owner nothing
    // else.
    EXPECT_EQ(owner.slots, (std::vector<int>{1}));
}

TEST(GameObject, CollideCallsTheOtherSidesHandlerForItsKind) {
    const FixedVector where(Fixed(1), Fixed(2));
    for (int kind = 0; kind < KindCount; ++kind) {
        Plain mover(kind);
        Recorder other;
        mover.Collide(&other, &where);
        ASSERT_EQ(other.contacts.size(), 1u) << "kind " << kind;
        EXPECT_EQ(other.contacts[0].kind, kind);
        EXPECT_EQ(other.contacts[0].other, &mover);
        // The position is passed on as the same pointer, not as a copy.
        EXPECT_EQ(other.contacts[0].position, &where);
    }
}

// For kind 7 the call goes from kindless.Collide to other.Collide, which picks KindHandlers[7] and
// so calls OnCollideHeroes on the kindless object. Only that object records a contact.
TEST(GameObject, KindlessCollideEndsInItsOwnHandlerForTheOthersKind) {
    const FixedVector where(Fixed(-5), Fixed(9));
    for (int kind = 0; kind < KindCount; ++kind) {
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
    // Kind 11 leads back to the base OnCollideMonster of the kindless object, which must leave its
    // position at the default.
    Plain other(11);
    kindless.Collide(&other, &where);
    EXPECT_EQ(*kindless.GetPosition(), FixedVector());
}

}  // namespace
}  // namespace vendrask
