/*
 * Checks a zone that stands in a fixed box and makes itself known to the objects it meets. Collide
 * reports the contact to the other object, whose probe records it, while the zone's own handlers
 * leave that record empty.
 */
#include "game/play/column_zone.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/game/play/probe_object.h"

namespace vendrask {
namespace {

using testing::ProbeObject;
using torvane::Fixed;
using torvane::FixedVector;
using torvane::FrameRect;

TEST(ColumnZone, IsAStandingBoxOfKindZero) {
    const FrameRect column(FixedVector(Fixed(-300), Fixed(-100)), FixedVector(Fixed(60), Fixed(400)));
    ColumnZone zone(u"Explosion_Column", column);
    EXPECT_EQ(*zone.GetPosition(), FixedVector());
    ASSERT_NE(zone.GetCollisionBox(), nullptr);
    EXPECT_EQ(*zone.GetCollisionBox(), column);
    // The zone cannot be cloned, so it has to be built directly and not from a prototype.
    EXPECT_EQ(zone.Clone(), nullptr);
    EXPECT_TRUE(zone.IsAlive());

    ProbeObject monster(11);
    const FixedVector where(Fixed(-290), Fixed(0));
    zone.Collide(&monster, &where);
    ASSERT_EQ(monster.contacts.size(), 1u);
    EXPECT_EQ(monster.contacts[0].kind, 0);
    EXPECT_EQ(monster.contacts[0].other, &zone);
    // Compares addresses: the position is handed on by pointer, so it must outlive the contact
    // record.
    EXPECT_EQ(monster.contacts[0].position, &where);
}

TEST(ColumnZone, MonstersWithoutAnExplosionToSpawnAreMetQuietly) {
    ColumnZone zone(u"", FrameRect(FixedVector(), FixedVector(Fixed(10), Fixed(10))));
    ProbeObject monster(11);
    const FixedVector where;
    // Calls the handlers directly and repeatedly, since a monster may meet the zone more than
    // once.
    for (int i = 0; i < 3; ++i) {
        zone.OnCollideMonster(&monster, &where);
        zone.OnCollideMonsterFire(&monster, &where);
    }
    // The zone answers no message and is untouched by other kinds.
    zone.OnCollideBullet(&monster, &where);
    EXPECT_TRUE(monster.contacts.empty());
}

}  // namespace
}  // namespace vendrask
