/*
 * Checks the boss without a level: how XML becomes steps, points and creatures, what a clone
 * carries, and how a boss answers before it is in play. Loading a step converts its points to
 * level coordinates, and loading a second element adds to what the first one set. Creatures named
 * inside a boss come from the creature house, so a house has to be alive during such a load. The
 * fixed-point helpers for damage and midpoints are checked by their raw values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/play/enemies/boss.h"
#include "game/play/enemies/machine_ground.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/spawn.h"
#include "tests/game/play/enemies/enemy_world.h"

namespace vendrask {
namespace {

using testing::Element;
using torvane::Fixed;
using torvane::FixedVector;

TEST(Boss, PointsAreReadInScreenPixelsAndStoredInLevelCoordinates) {
    testing::EnemyWorld world;
    BossStep step;
    // Screen y runs down from the top, while the level has its origin at the centre and y upward.
    // On 800 by 600, (10.5, 599) becomes (10.5 - 400, 300 - 599) = (-389.5, -299).
    ASSERT_TRUE(Boss::LoadStep(step, *Element(R"(<Step Durability="600" BulletType="Shot" Speed="120">
      <Point Xpos="400" Ypos="300"/>
      <Point/>
      <Point Xpos="800" Ypos="0" Fire="false" Random="true"/>
      <Point Xpos="10.5" Ypos="599" Fire="TRUE" Random="yes"/>
      <Other Xpos="1"/>
    </Step>)")
                                          .get()));
    EXPECT_EQ(step.durability, Fixed(600));
    EXPECT_TRUE(step.bulletType == u"Shot");
    EXPECT_EQ(step.speed, Fixed(120));
    ASSERT_EQ(step.GetPointCount(), 4u);
    // A missing coordinate reads as 0, a missing Fire as true and a missing Random as false. The
    // value yes does not make Random true, and the Other element adds no point.
    const struct {
        FixedVector point;
        bool fire;
        bool random;
    } expected[] = {
        {{Fixed(0), Fixed(0)}, true, false},
        {{Fixed(-400), Fixed(300)}, true, false},
        {{Fixed(400), Fixed(300)}, false, true},
        {{Fixed(-389.5), Fixed(-299)}, true, false},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(step.GetPoint(i), expected[i].point) << i;
        EXPECT_EQ(step.GetFire(i), expected[i].fire) << i;
        EXPECT_EQ(step.GetRandom(i), expected[i].random) << i;
    }
    // Beyond the end: the last entry.
    EXPECT_EQ(step.GetPoint(9), expected[3].point);
    EXPECT_TRUE(step.GetFire(9));
}

TEST(Boss, ScreenConversionHalvesOddSizesInWholePixels) {
    // 801 / 2 and 601 / 2 are cut to 400 and 300, so the corner lands on whole units instead of
    // (-400.5, 300.5).
    EXPECT_EQ(ScreenToLevel(Fixed(0), Fixed(0), 801, 601), FixedVector(Fixed(-400), Fixed(300)));
    EXPECT_EQ(ScreenToLevel(Fixed(400), Fixed(300), 800, 600), FixedVector());
}

TEST(Boss, ReadsItsKeysAndALevelElementAppendsSteps) {
    testing::EnemyWorld world;
    Boss boss;
    ASSERT_TRUE(boss.Load(Element(R"(<Boss Start="3" StartVariation="1" Durability="1000" Score="-2500"
        CollisionSizeX="100" CollisionSizeY="80">
      <Scene>boss.scene</Scene><Move>boss.anim</Move><Fire>volley.anim</Fire><Between>boss.anim</Between>
      <Progress>boss.anim</Progress><ExplosionOnDie>Boom</ExplosionOnDie>
      <ExplosionOnDamage>Puff</ExplosionOnDamage><FlyScore>Score</FlyScore>
      <Step Durability="600"><Point/></Step><Creature/>
    </Boss>)")
                              .get()));
    EXPECT_EQ(boss.GetStart(), Fixed(3));
    EXPECT_EQ(boss.GetStartVariation(), Fixed(1));
    EXPECT_EQ(boss.GetDurability(), 1000);
    EXPECT_EQ(boss.GetScore(), 2500) << "the score is kept as its absolute value";
    EXPECT_EQ(boss.GetBox().second, FixedVector(Fixed(100), Fixed(80)));
    EXPECT_TRUE(boss.GetBetweenFile() == u"boss.anim");
    ASSERT_EQ(boss.GetSteps().size(), 1u);

    // This element names no durability, and the 1000 from the first load stays, as the clone shows
    // below. Its Step goes behind the existing one.
    ASSERT_TRUE(boss.Load(Element(R"(<Boss><Step Durability="300"><Point/><Point/></Step></Boss>)").get()));
    ASSERT_EQ(boss.GetSteps().size(), 2u);
    EXPECT_EQ(boss.GetSteps()[1].durability, Fixed(300));
    EXPECT_EQ(boss.GetSteps()[1].GetPointCount(), 2u);

    // Clone hands over a raw pointer that the caller owns. The copy has its full durability,
    // stands at step 0 and is Dead, as it has joined no level.
    std::unique_ptr<GameObject> copy(boss.Clone());
    const auto& clone = static_cast<const Boss&>(*copy);
    EXPECT_EQ(clone.GetSteps().size(), 2u);
    EXPECT_EQ(clone.GetDurabilityLeft(), 1000);
    EXPECT_EQ(clone.GetStepIndex(), 0);
    EXPECT_EQ(clone.GetState()->GetId(), Boss::Dead);
}

TEST(Boss, CreaturesMustNamePrototypesThatLoad) {
    testing::EnemyWorld world;
    world.Write("house_creature.xml", R"(<house>
  <Walker><MachineGround Durability="4"/></Walker>
  <Drop><Bubble><Path><drift/></Path></Bubble></Drop>
</house>)");
    // The house publishes itself only while it lives, so it has to exist before a boss below loads
    // creatures by name.
    CreatureHouse house(u"house_creature.xml");
    // Several Creature elements add up, 2 + 1 = 3, and an empty one is accepted. A failed load
    // keeps what came before the failure: in the last case the Walker stays and the Drop fails on
    // its empty Path.
    struct Case {
        const char* creatures;
        bool loads;
        size_t count;
    } cases[] = {
        {R"(<Creature><Walker Durability="9"/><Drop/></Creature><Creature><Walker/></Creature>)", true, 3},
        {"<Creature/>", true, 0},
        {"<Creature><Nobody/></Creature>", false, 0},
        {"<Creature><Walker/><Drop><Path/></Drop></Creature>", false, 1},
    };
    for (const Case& c : cases) {
        Boss boss;
        EXPECT_EQ(boss.Load(Element(std::string("<Boss>") + c.creatures + "</Boss>").get()), c.loads)
            << c.creatures;
        EXPECT_EQ(boss.GetCreatures().size(), c.count) << c.creatures;
    }

    Boss boss;
    // The 9 given here has to win over the 4 in the house's own Walker entry.
    ASSERT_TRUE(boss.Load(Element(R"(<Boss><Creature><Walker Durability="9"/></Creature></Boss>)").get()));
    // The level element's keys reach the boss's own clone, and a clone of the
    // boss carries clones of its creatures.
    EXPECT_EQ(static_cast<const MachineGround&>(*boss.GetCreatures()[0]).GetDurability(), 9);
    std::unique_ptr<GameObject> copy(boss.Clone());
    const auto& clone = static_cast<const Boss&>(*copy);
    ASSERT_EQ(clone.GetCreatures().size(), 1u);
    EXPECT_NE(clone.GetCreatures()[0].get(), boss.GetCreatures()[0].get());
    EXPECT_EQ(static_cast<const MachineGround&>(*clone.GetCreatures()[0]).GetDurability(), 9);
}

TEST(Boss, IsNotInPlayBeforeItJoinsALevel) {
    Boss boss;
    EXPECT_FALSE(boss.IsAlive());
    EXPECT_EQ(boss.GetCollisionBox(), nullptr);
    DamageMessage damage(10);
    EXPECT_FALSE(damage.DeliverTo(&boss));
    // Being out of play stops damage but not counting: the query gets one monster even from a boss
    // in no level.
    CountQueryMessage count;
    EXPECT_TRUE(count.DeliverTo(&boss));
    EXPECT_EQ(count.count, 1);
    EXPECT_EQ(count.kind, CountQueryMessage::KindMonster);
    // A boss without steps still answers a step.
    EXPECT_EQ(boss.GetStep().GetPointCount(), 0u);
    EXPECT_EQ(boss.GetStep().GetPoint(0), FixedVector());
}

TEST(Boss, AnUnknownStateThrowsItsText) {
    Boss boss;
    // The start value differs from the expected text, so a missing throw fails the test. What is
    // thrown is a plain const char*, which a handler for std::exception would not catch.
    std::string text = "<nothing thrown>";
    try {
        boss.ChangeState(6);
    } catch (const char* thrown) {
        text = thrown;
    }
    EXPECT_EQ(text, "Boss: Unknown state change");
}

TEST(DamageFraction, IsTheDamageTakenOverTheFullDurability) {
    // The result is (durability - left) / durability in 16.16 fixed point with the rest cut off:
    // 65536 / 3 = 21845.33 is kept as 21845. A negative left value gives more than 1.
    struct Case {
        int32_t durability;
        int32_t left;
        int64_t raw;
    } cases[] = {
        {1000, 1000, 0}, {3, 2, 21845},  // 1/3, truncated
        {5, -3, 104857},                 // 1.6: past destroyed
        {3, 0, 65536},   {0, 0, 65536},  // no durability: fully damaged, no division by zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DamageFraction(c.durability, c.left).raw, c.raw) << c.durability << " " << c.left;
    }
}

TEST(Midpoint, HalvesTheSumTowardZero) {
    // Single raw units show the rounding: 3 / 2 gives 1 and -3 / 2 gives -1, where an arithmetic
    // shift right would give -2.
    const FixedVector a{Fixed::FromRaw(3), Fixed::FromRaw(-3)};
    EXPECT_EQ(Midpoint(a, FixedVector()), FixedVector(Fixed::FromRaw(1), Fixed::FromRaw(-1)));
    EXPECT_EQ(Midpoint(FixedVector(Fixed(10), Fixed(-4)), FixedVector(Fixed(20), Fixed(4))),
              FixedVector(Fixed(15), Fixed(0)));
}

}  // namespace
}  // namespace vendrask
