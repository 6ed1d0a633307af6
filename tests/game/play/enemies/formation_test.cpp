/*
 * Checks formations: when they spawn their creatures, where they place them, how they move them
 * and when they are done. Make builds a registry with one formation and adds it to the level; the
 * test then calls the formation's own Update, the first call past the delay spawning the creatures
 * and later ones moving them. The level runs no frame meanwhile, so creatures that die stay in
 * memory and their pointers can still be used.
 */
#include "game/play/enemies/formation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/play/enemies/formation_fan.h"
#include "game/play/objects/time_scale_message.h"
#include "tests/game/play/creature_fixture.h"

namespace vendrask {
namespace {

using testing::D;
using torvane::Fixed;
using torvane::FixedVector;

// Creatures are long explosions: alive until their animation is run out, and
// never in a collision.
class FormationTest : public testing::CreatureFixture {
protected:
    // At 100 seconds the animation far outlasts the time the tests play, so a creature dies only
    // when Kill is called.
    FormationTest() {
        data_.Write("boom.scene", R"(<Scene><Node Name="explosion"/></Scene>)");
        data_.Write("long.anim", testing::Ramp("explosion", "Depth", 100.0));
    }

    // Builds the registry with a creature "Boom" and one formation "F", adds
    // the formation and returns it.
    Formation* Make(const std::string& kind, const std::string& attributes, const char* path = "right") {
        // A new registry replaces the old one on each call, so loops can define "F" again for
        // every case. Formations made earlier stay in the level.
        House(R"(<Boom><Explosion><Scene>boom.scene</Scene><Life>long.anim</Life></Explosion></Boom>
                 <F><)" +
              kind + " " + attributes + R"(><Creature><Boom/></Creature><Path><)" + path + "/></Path></" +
              kind + "></F>");
        // The cast is unchecked, so `kind` has to name a formation. A null from Add stays null,
        // which some callers test for.
        return static_cast<Formation*>(Add(u"F"));
    }

    // Copies the positions, so that those taken before an update can be compared with those after
    // it.
    static std::vector<FixedVector> Positions(const Formation& formation) {
        std::vector<FixedVector> positions;
        for (GameObject* creature : formation.GetSpawned()) positions.push_back(*creature->GetPosition());
        return positions;
    }

    // Copies the pointers because the formation's own list shrinks as creatures die, while the
    // indexes here stay put.
    static std::vector<GameObject*> Creatures(const Formation& formation) {
        std::vector<GameObject*> creatures;
        for (GameObject* creature : formation.GetSpawned()) creatures.push_back(creature);
        return creatures;
    }

    // One step of 1000 seconds runs past the 100 seconds of the animation and ends the creature.
    static void Kill(GameObject* creature) { creature->Update(Fixed(1000)); }
};

TEST_F(FormationTest, SpawnsOnTheFirstFrameWhoseScaledTimePassesTheDelay) {
    Formation* formation =
        Make("FormationLine", R"(Start="2" StartVariation="0" Count="1" DirectionX="1" Delta="1")");
    ASSERT_NE(formation, nullptr);
    formation->Update(Fixed(1));
    formation->Update(Fixed(1));  // exactly 2: not yet below zero
    EXPECT_FALSE(formation->IsStarted());
    EXPECT_TRUE(formation->IsAlive());
    // The smallest step there is, 1/65536 of a second, takes the countdown from 0 to below zero.
    formation->Update(Fixed::FromRaw(1));
    EXPECT_TRUE(formation->IsStarted());
    EXPECT_EQ(formation->GetSpawned().Count(), 1u);
}

TEST_F(FormationTest, SlowTimeSlowsTheDelayUntilItRunsOut) {
    Formation* formation = Make("FormationLine", R"(Start="2" Count="1" DirectionX="1" Delta="1")");
    TimeScaleMessage slow(Fixed(0.5), Fixed(2));
    EXPECT_TRUE(formation->OnTimeScale(&slow));
    // The countdown goes from 2 to 1.5, 1 and 0.
    for (int frame = 0; frame < 3; ++frame) formation->Update(Fixed(1));
    // Two slowed seconds count one; the third frame, with no slow time left,
    // counts in full.
    EXPECT_EQ(D(formation->GetCountdown()), 0);
    // A countdown of exactly zero does not spawn yet; it has to fall below.
    EXPECT_FALSE(formation->IsStarted());
    EXPECT_EQ(formation->GetTimeScale(), Fixed(1));
}

TEST_F(FormationTest, EachKindPlacesItsCreaturesAroundTheBirthPoint) {
    // Pi cut to steps of 1/65536: 3.14159265 * 65536 is 205887.4. The expected points of the
    // circle are worked out from this value.
    const double pi = 205887 / 65536.0;
    // A line along +x ends one Delta behind the birth point. A wedge has a tip and then pairs, so
    // a Count of 6 gives five creatures, the sixth having no partner. A circle of 4 starts at
    // angle 0 and goes on in quarter turns. Wave creatures are 0.5 seconds apart, which is 5 units
    // at speed 10.
    const struct {
        const char* kind;
        const char* attributes;
        std::vector<std::pair<double, double>> offsets;  // from the birth point (500, 100)
    } cases[] = {
        {"FormationLine", R"(Count="3" DirectionX="1" Delta="10")", {{-30, 0}, {-20, 0}, {-10, 0}}},
        // Not along +x: centred on the birth point.
        {"FormationLine", R"(Count="3" DirectionY="1" Delta="10")", {{0, -10}, {0, 0}, {0, 10}}},
        {"FormationWedge",
         R"(Count="6" DeltaX="-10" DeltaY="5")",
         {{0, 0}, {-10, 5}, {-10, -5}, {-20, 10}, {-20, -10}}},
        {"FormationWedge", R"(Count="0" DeltaX="-10" DeltaY="5")", {}},
        {"FormationCircle",
         R"(Count="4" Radius="10")",
         {{10, 0},
          {10 * std::cos(pi / 2), 10 * std::sin(pi / 2)},
          {-10, 10 * std::sin(pi)},
          {10 * std::cos(1.5 * pi), -10}}},
        {"FormationCircle", R"(Count="0" Radius="10")", {}},
        {"FormationFan", R"(Count="2")", {{0, 0}, {0, 0}}},
        // The path's speed of 10 strings the wave out behind the birth point.
        {"FormationWave", R"(Count="3" Delta="0.5")", {{0, 0}, {-5, 0}, {-10, 0}}},
    };
    for (const auto& c : cases) {
        Formation* formation = Make(c.kind, std::string(c.attributes) + R"( Start="0" BirthY="100")");
        ASSERT_NE(formation, nullptr) << c.kind;
        // The smallest step spawns the creatures but moves them by no more than 10/65536 of a
        // unit, well within the tolerance of 0.01.
        formation->Update(Fixed::FromRaw(1));
        ASSERT_TRUE(formation->IsStarted());
        const std::vector<FixedVector> positions = Positions(*formation);
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(positions.size(), c.offsets.size()) << c.kind << " " << c.attributes;
        for (size_t i = 0; i < positions.size(); ++i) {
            EXPECT_NEAR(D(positions[i].x), 500 + c.offsets[i].first, 0.01) << c.kind << " " << i;
            EXPECT_NEAR(D(positions[i].y), 100 + c.offsets[i].second, 0.01) << c.kind << " " << i;
        }
        for (GameObject* creature : formation->GetSpawned()) EXPECT_EQ(creature->GetOwner(), formation);
        // Without creatures left the formation is done.
        EXPECT_EQ(formation->IsAlive(), !positions.empty()) << c.kind;
    }
}

TEST_F(FormationTest, GroupsFollowThePathAndACircleWithoutSpeedDoesNotTurn) {
    for (const char* kind : {"FormationLine", "FormationWedge", "FormationCircle"}) {
        // One set of attributes serves the three kinds: the line uses Delta and DirectionX, the
        // wedge DeltaX and the circle Radius. No Speed is given, so the circle must not turn.
        Formation* formation =
            Make(kind, R"(Start="0" Count="3" Radius="10" Delta="10" DirectionX="1" DeltaX="-10")");
        formation->Update(Fixed::FromRaw(1));
        const std::vector<FixedVector> before = Positions(*formation);
        // Half a second at 10 units a second moves each creature 5 along x. The y values are
        // compared exactly, since even a slight turn of the circle would change them.
        formation->Update(Fixed(0.5));
        const std::vector<FixedVector> after = Positions(*formation);
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(D(after[i].x - before[i].x), 5, 0.01) << kind << " " << i;
            EXPECT_EQ(after[i].y, before[i].y) << kind << " " << i;
        }
    }
}

TEST_F(FormationTest, CircleTurnsAboutItsCentreAndWaveSwingsOnItsSine) {
    // The circle's creature turns from (510, 100) by 1.5707963 radians to (500, 110). For the
    // wave, Period acts as radians per second: 0.5 * 3.1415926 is a quarter circle, where the sine
    // is 1 and the full Amplitude of 10 is added to y.
    const struct {
        const char* kind;
        const char* attributes;
        const char* path;
        double x;
        double y;
    } cases[] = {
        // A quarter turn in one second about a centre that stays put.
        {"FormationCircle", R"(Count="1" Radius="10" Speed="1.5707963")", "still", 500, 110},
        // Half a second at speed 10 along x, a quarter period up the sine.
        {"FormationWave", R"(Count="1" Amplitude="10" Period="3.1415926")", "right", 505, 110},
    };
    for (const auto& c : cases) {
        Formation* formation = Make(c.kind, std::string(c.attributes) + R"( Start="0" BirthY="100")", c.path);
        formation->Update(Fixed::FromRaw(1));
        ASSERT_EQ(formation->GetSpawned().Count(), 1u) << c.kind;
        // Making one side a std::string compares the text; two plain char pointers would compare
        // addresses.
        formation->Update(Fixed(c.kind == std::string("FormationWave") ? 0.5 : 1.0));
        const FixedVector at = *formation->GetSpawned().Front()->GetPosition();
        EXPECT_NEAR(D(at.x), c.x, 0.05) << c.kind;
        EXPECT_NEAR(D(at.y), c.y, 0.05) << c.kind;
    }
}

TEST_F(FormationTest, FanSpreadsTheSurvivorsEvenly) {
    auto* fan =
        static_cast<FormationFan*>(Make("FormationFan", R"(Start="0" Count="4" TimeAsOne="1" TimeFan="1")"));
    fan->Update(Fixed::FromRaw(1));
    const std::vector<GameObject*> creatures = Creatures(*fan);
    ASSERT_EQ(creatures.size(), 4u);
    // Still within TimeAsOne, the creatures travel together: half a second at speed 10 leads from
    // 500 to 505.
    fan->Update(Fixed(0.5));
    EXPECT_NEAR(D(creatures[0]->GetPosition()->x), 505, 0.01);  // as one, along +x
    // The fan learns of these deaths only in its next Update, which also ends the second of
    // TimeAsOne. The directions are therefore shared out between the two survivors alone.
    Kill(creatures[0]);
    Kill(creatures[2]);
    fan->Update(Fixed(0.5));
    EXPECT_EQ(fan->GetStage(), FormationFan::StageFanning);
    ASSERT_EQ(fan->GetSpawned().Count(), 2u);
    const double degrees = 180 / M_PI;
    const FixedVector first = fan->GetDirection(creatures[1]);
    const FixedVector second = fan->GetDirection(creatures[3]);
    // The survivors point 30 degrees to either side of +x, in the order in which they were
    // spawned.
    EXPECT_NEAR(std::atan2(D(first.y), D(first.x)) * degrees, -30, 0.01);
    EXPECT_NEAR(std::atan2(D(second.y), D(second.x)) * degrees, 30, 0.01);
    const FixedVector was = *creatures[3]->GetPosition();
    // The speed stays 10 while fanning, so half a second covers 5 units along the 30 degree line:
    // about 4.33 in x and 2.5 in y.
    fan->Update(Fixed(0.5));
    EXPECT_NEAR(D(creatures[3]->GetPosition()->x - was.x), 5 * std::cos(M_PI / 6), 0.01);
    EXPECT_NEAR(D(creatures[3]->GetPosition()->y - was.y), 5 * std::sin(M_PI / 6), 0.01);
}

TEST_F(FormationTest, CreaturesItLetsGoNoLongerReportToIt) {
    // Both creatures are gone before the formation's frame, so the formation
    // is done at once and the level deletes it before them.
    Formation* formation = Make("FormationCircle", R"(Start="0" Count="2" Radius="10")");
    formation->Update(Fixed::FromRaw(1));
    const std::vector<GameObject*> creatures = Creatures(*formation);
    for (GameObject* creature : creatures) Kill(creature);
    // In this one Update the formation finds its creatures dead, lets them go and, with none left,
    // ends itself.
    formation->Update(Fixed(0.1));
    EXPECT_FALSE(formation->IsAlive());
    // The creatures still exist, as the level has run no frame, so their owner can be read.
    for (GameObject* creature : creatures) EXPECT_EQ(creature->GetOwner(), nullptr);
    // Deleting the level deletes its objects, and this has to pass without a creature reaching for
    // the formation that went before it.
    level_.reset();
}

}  // namespace
}  // namespace vendrask
