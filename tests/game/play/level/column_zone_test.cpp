/*
 * Checks the zone that sets off an explosion when a monster moves into it. One test calls the zone
 * directly and looks at the contact it reports to a probe; the others put the zone in a playing
 * level and judge by the level's object count before and after the contacts. The prototype is
 * looked up by name, so a creature house holding "Boom" has to be alive meanwhile. Two effects of
 * a contact are kept apart: the probe hears of it on repeated moves too, while the explosion comes
 * once per monster.
 */
#include "game/play/level/column_zone.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "game/play/level/level.h"
#include "game/play/objects/creature_house.h"
#include "tests/game/play/level_fixture.h"
#include "tests/game/play/probe_object.h"

namespace vendrask {
namespace {

using testing::ProbeObject;
using torvane::Fixed;
using torvane::FixedVector;
using torvane::FrameRect;

TEST(ColumnZone, IsAStandingBoxOfKindZero) {
    const FrameRect column(FixedVector(Fixed(-300), Fixed(-100)), FixedVector(Fixed(60), Fixed(400)));
    // The zone stays at position zero and its box comes back unshifted, so the rectangle given is
    // already in level coordinates.
    ColumnZone zone(u"Explosion_Column", column);
    EXPECT_EQ(*zone.GetPosition(), FixedVector());
    ASSERT_NE(zone.GetCollisionBox(), nullptr);
    EXPECT_EQ(*zone.GetCollisionBox(), column);
    EXPECT_EQ(zone.Clone(), nullptr);
    EXPECT_TRUE(zone.IsAlive());

    ProbeObject monster(11);
    const FixedVector where(Fixed(-290), Fixed(0));
    zone.Collide(&monster, &where);
    ASSERT_EQ(monster.contacts.size(), 1u);
    EXPECT_EQ(monster.contacts[0].kind, 0);
    EXPECT_EQ(monster.contacts[0].other, &zone);
    // Addresses are compared here: the zone has to hand on the caller's own pointer, and an equal
    // copy would fail.
    EXPECT_EQ(monster.contacts[0].position, &where);
}

class ColumnZoneInLevel : public testing::LevelFixture {
protected:
    ColumnZoneInLevel() {
        data_.Write("house_creature.xml", "<House><Boom><Explosion/></Boom></House>");
        // The house reads the file, so the file is written first. The zones get no pointer to the
        // house, just a prototype name.
        house_ = std::make_unique<CreatureHouse>(u"house_creature.xml");
    }

    // A monster with a box, standing at x.
    static ProbeObject* Monster(int kind, int x) {
        auto* monster = new ProbeObject(kind);
        monster->box = FrameRect(FixedVector(), FixedVector(Fixed(10), Fixed(10)));
        monster->Place(Fixed(x), Fixed(0));
        return monster;
    }

    std::unique_ptr<CreatureHouse> house_;
};

TEST_F(ColumnZoneInLevel, EachMonsterSetsOffOneExplosionWhereItStands) {
    auto level = MakePlayingLevel();
    level->AddObject(new ColumnZone(u"Boom", FrameRect(FixedVector(), FixedVector(Fixed(50), Fixed(50)))));
    ProbeObject* monster = Monster(11, 100);
    ProbeObject* fire = Monster(10, 200);  // monster fires count too
    ProbeObject* bullet = Monster(12, 300);
    for (ProbeObject* p : {monster, fire, bullet}) level->AddObject(p);
    const uint32_t before = level->GetObjects().Count();

    const FixedVector inside(Fixed(5), Fixed(-5));
    for (int i = 0; i < 5; ++i) {
        monster->Place(Fixed(5), Fixed(-5));
        level->MoveObject(monster, &inside);
        level->MoveObject(bullet, &inside);
    }
    EXPECT_EQ(level->GetObjects().Count(), before + 1) << "one monster, one explosion; bullets cross";
    int zone_contacts = 0;
    for (const auto& contact : monster->contacts) zone_contacts += contact.kind == 0;
    EXPECT_EQ(zone_contacts, 5);
    EXPECT_EQ(*level->GetObjects().Back()->GetPosition(), FixedVector(Fixed(5), Fixed(-5)));
    // The fire arrives after the zone has gone off for the monster, so the once-only rule holds
    // per monster and not per zone.
    level->MoveObject(fire, &inside);
    EXPECT_EQ(level->GetObjects().Count(), before + 2);
}

// The zone remembers monsters by address; a monster made where a destroyed
// one stood is a new monster all the same.
TEST_F(ColumnZoneInLevel, AMonsterAtAFreedAddressSetsOffItsOwnExplosion) {
    auto level = MakePlayingLevel();
    auto* zone = new ColumnZone(u"Boom", FrameRect(FixedVector(), FixedVector(Fixed(50), Fixed(50))));
    level->AddObject(zone);
    const uint32_t before = level->GetObjects().Count();
    const FixedVector inside;
    // Placement new in one buffer puts the second probe at the first's address for sure, which
    // delete and new would not promise. The probes stay out of the level, as their destructors are
    // called by hand.
    alignas(ProbeObject) unsigned char place[sizeof(ProbeObject)];
    auto* first = new (place) ProbeObject(11);
    zone->OnCollideMonster(first, &inside);
    zone->OnCollideMonster(first, &inside);
    EXPECT_EQ(level->GetObjects().Count(), before + 1);
    first->~ProbeObject();
    auto* second = new (place) ProbeObject(11);  // where the first stood
    zone->OnCollideMonster(second, &inside);
    EXPECT_EQ(level->GetObjects().Count(), before + 2);
    second->~ProbeObject();
}

TEST_F(ColumnZoneInLevel, WithoutAnExplosionPrototypeNothingIsSpawned) {
    for (const char16_t* explosion : {u"", u"NoSuchBoom"}) {
        auto level = MakePlayingLevel();
        level->AddObject(
            new ColumnZone(explosion, FrameRect(FixedVector(), FixedVector(Fixed(50), Fixed(50)))));
        ProbeObject* monster = Monster(11, 100);
        level->AddObject(monster);
        const uint32_t before = level->GetObjects().Count();
        const FixedVector inside;
        level->MoveObject(monster, &inside);
        EXPECT_EQ(level->GetObjects().Count(), before);
        // The contact still arrives, so the unchanged count comes from the missing prototype and
        // not from a missed collision.
        EXPECT_EQ(monster->contacts.size(), 1u);
    }
}

}  // namespace
}  // namespace vendrask
