/*
 * Checks three kinds of Machine by loading them from small XML elements and reading the values
 * back through their getters. A shared block of keys is spliced into an element of each kind, so
 * one set of expectations serves them all and a clone as well. Further tests cover the hop rate,
 * the refusal of messages outside a level, the text thrown for an unknown state, and the drawn
 * volley count. The last two check the arithmetic that snaps a machine's next stop to a grid,
 * along x downwards and along y upwards. Tables with exact numbers carry most of the edge cases,
 * such as a step of 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game/play/enemies/machine_fly.h"
#include "game/play/enemies/machine_ground.h"
#include "game/play/enemies/machine_jump.h"
#include "game/play/enemies/stop_grid.h"
#include "game/play/objects/collect_monsters_message.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/time_scale_message.h"
#include "tests/game/play/enemies/enemy_world.h"

namespace vendrask {
namespace {

using testing::D;
using testing::Element;
using torvane::Fixed;

// The text starts in the middle of an opening tag and leaves the element open. A caller puts the
// tag's name in front, then appends its own child elements and the closing tag. The Unknown key
// has no getter in the checks: it is there to show that loading still succeeds with a key it does
// not know.
constexpr const char* kSharedKeys =
    R"( Start="2.5" StartVariation="0.5" Durability="7" Score="300"
        CollisionPosX="1" CollisionPosY="-2" CollisionSizeX="30" CollisionSizeY="20">
  <StepsCount>3</StepsCount><Speed>40</Speed><MinX>-100</MinX><MaxX>100</MaxX>
  <FireRateMin>1</FireRateMin><FireRateMax>3</FireRateMax>
  <Scene>machine.scene</Scene><Fire>volley.anim</Fire><Progress>machine.anim</Progress>
  <BubbleType>Bubble_1</BubbleType><ExplosionOnDie>Boom</ExplosionOnDie>
  <ExplosionOnDamage>Puff</ExplosionOnDamage><FlyScore>Score</FlyScore><Unknown>9</Unknown>)";

// The numbers mirror kSharedKeys one for one, so a change to either needs the same change in the
// other. The checks do not stop at the first mismatch, so one run lists all the keys that differ.
void ExpectSharedKeys(const Machine& machine) {
    EXPECT_EQ(machine.GetStart(), Fixed(2.5));
    EXPECT_EQ(machine.GetStartVariation(), Fixed(0.5));
    EXPECT_EQ(machine.GetDurability(), 7);
    EXPECT_EQ(machine.GetScore(), 300);
    EXPECT_EQ(machine.GetBox().first, torvane::FixedVector(Fixed(1), Fixed(-2)));
    EXPECT_EQ(machine.GetBox().second, torvane::FixedVector(Fixed(30), Fixed(20)));
    EXPECT_EQ(machine.GetStepsLeft(), 3);
    EXPECT_EQ(machine.GetSpeed(), Fixed(40));
    EXPECT_EQ(machine.GetMinX(), Fixed(-100));
    EXPECT_EQ(machine.GetMaxX(), Fixed(100));
    EXPECT_EQ(machine.GetFireRateMin(), 1);
    EXPECT_EQ(machine.GetFireRateMax(), 3);
    EXPECT_TRUE(machine.GetSceneFile() == u"machine.scene");
    EXPECT_TRUE(machine.GetFireFile() == u"volley.anim");
    EXPECT_TRUE(machine.GetProgressFile() == u"machine.anim");
    EXPECT_TRUE(machine.GetBubbleType() == u"Bubble_1");
    EXPECT_TRUE(machine.GetExplosionOnDie() == u"Boom");
    EXPECT_TRUE(machine.GetExplosionOnDamage() == u"Puff");
    EXPECT_TRUE(machine.GetFlyScore() == u"Score");
}

TEST(Machine, EachKindReadsTheSharedKeysAndItsOwn) {
    MachineFly fly;
    ASSERT_TRUE(
        fly.Load(Element(std::string("<MachineFly") + kSharedKeys +
                         "<Move>machine.anim</Move><FlyKoef>10</FlyKoef><MinY>-50</MinY><MaxY>60</MaxY>"
                         "<FireMinY>-20</FireMinY><FireMaxY>30</FireMaxY></MachineFly>")
                     .get()));
    ExpectSharedKeys(fly);
    EXPECT_TRUE(fly.GetMoveFile() == u"machine.anim");
    EXPECT_EQ(fly.GetFlyKoef(), Fixed(10));
    EXPECT_EQ(fly.GetMinY(), Fixed(-50));
    EXPECT_EQ(fly.GetMaxY(), Fixed(60));
    EXPECT_EQ(fly.GetFireMinY(), Fixed(-20));
    EXPECT_EQ(fly.GetFireMaxY(), Fixed(30));

    MachineGround ground;
    ASSERT_TRUE(ground.Load(
        Element(std::string("<MachineGround") + kSharedKeys +
                "<Move>machine.anim</Move><PosY>-300</PosY><WheelKoef>12.5</WheelKoef></MachineGround>")
            .get()));
    ExpectSharedKeys(ground);
    EXPECT_EQ(ground.GetPosY(), Fixed(-300));
    EXPECT_EQ(ground.GetWheelKoef(), Fixed(12.5));

    MachineJump jump;
    ASSERT_TRUE(jump.Load(Element(std::string("<MachineJump") + kSharedKeys +
                                  "<MoveDown>machine.anim</MoveDown><Fly>machine.anim</Fly><PosY>-280</PosY>"
                                  "<Height>50</Height><Length>80</Length></MachineJump>")
                              .get()));
    ExpectSharedKeys(jump);
    EXPECT_TRUE(jump.GetMoveDownFile() == u"machine.anim");
    EXPECT_TRUE(jump.GetFlyFile() == u"machine.anim");
    EXPECT_EQ(jump.GetPosY(), Fixed(-280));
    EXPECT_EQ(jump.GetHeight(), Fixed(50));
    EXPECT_EQ(jump.GetLength(), Fixed(80));
}

TEST(Machine, AbsentKeysKeepTheirValuesAndNothingFails) {
    MachineGround ground;
    ASSERT_TRUE(
        ground.Load(Element(R"(<MachineGround Durability="5"><Speed>20</Speed></MachineGround>)").get()));
    // A level file's element overrides only what it names; text that is no
    // number reads as 0.
    ASSERT_TRUE(
        ground.Load(Element(R"(<MachineGround Score="9"><Speed>fast</Speed></MachineGround>)").get()));
    // The 5 can come only from the first load and the 9 only from the second. Speed was 20 in
    // between, so a 0 here proves that the unreadable text was stored as 0 and not skipped.
    EXPECT_EQ(ground.GetDurability(), 5);
    EXPECT_EQ(ground.GetScore(), 9);
    EXPECT_EQ(ground.GetSpeed(), Fixed());
}

// The hop time is Length / Speed and the rate is pi divided by it, so half a sine wave spans one
// hop.
TEST(MachineJump, HopRateIsPiOverTheHopTime) {
    struct Case {
        const char* length;
        const char* speed;
        // Raw 16.16 value, in which pi is 205887 (pi * 65536, cut). A hop of 80 / 40 = 2 s gives
        // 205887 / 2 = 102943 in whole numbers, and one of 10 / 40 = 0.25 s gives 205887 * 4 =
        // 823548.
        int64_t rate;
    } cases[] = {
        {"80", "40", 205887 / 2},  // a hop of 2 s
        {"10", "40", 823548},      // 0.25 s
        {"80", "0", 0},            // no hop time: no arc
        {"0", "40", 0},
    };
    for (const Case& c : cases) {
        MachineJump jump;
        jump.Load(Element(std::string("<MachineJump><Speed>") + c.speed + "</Speed><Length>" + c.length +
                          "</Length></MachineJump>")
                      .get());
        EXPECT_EQ(jump.GetAngularRate().raw, c.rate) << c.length << " / " << c.speed;
    }
}

TEST(Machine, CloneCopiesTheDataAndStartsUnhurtWithoutState) {
    MachineFly prototype;
    prototype.Load(
        Element(std::string("<MachineFly") + kSharedKeys + "<FlyKoef>10</FlyKoef></MachineFly>").get());
    std::unique_ptr<GameObject> copy(prototype.Clone());
    // The cast is unchecked, so it relies on Clone returning the prototype's own class.
    auto& clone = static_cast<MachineFly&>(*copy);
    ExpectSharedKeys(clone);
    EXPECT_EQ(clone.GetFlyKoef(), Fixed(10));
    // The clone has its full 7 points although nothing has put it into a level yet; a machine that
    // was never loaded has 0.
    EXPECT_EQ(clone.GetDurabilityLeft(), 7);
    EXPECT_EQ(clone.GetState(), nullptr);
    EXPECT_EQ(clone.GetNode(), nullptr);
    EXPECT_FALSE(clone.IsAlive());
    EXPECT_EQ(clone.GetCollisionBox(), nullptr);
    EXPECT_EQ(clone.GetLevel(), nullptr);
}

// Outside a level a machine counts as a monster but takes nothing else.
TEST(Machine, AnswersOnlyTheCountQueryWhileNotInPlay) {
    testing::EnemyWorld world;
    MachineFly fly;
    MachineGround ground;
    MachineJump jump;
    // The casts are needed because a braced list takes a single element type, and three different
    // pointer types would not give one.
    for (Machine* machine :
         {static_cast<Machine*>(&fly), static_cast<Machine*>(&ground), static_cast<Machine*>(&jump)}) {
        // The messages are built anew for each machine, so a count of 1 is that machine's own
        // answer and not a running sum.
        CountQueryMessage count;
        EXPECT_TRUE(count.DeliverTo(machine));
        EXPECT_EQ(count.count, 1);
        EXPECT_EQ(count.kind, CountQueryMessage::KindMonster);
        CollectMonstersMessage collect;
        EXPECT_FALSE(collect.DeliverTo(machine));
        EXPECT_TRUE(collect.monsters.empty());
        DamageMessage damage(5);
        EXPECT_FALSE(damage.DeliverTo(machine));
        TimeScaleMessage slow(Fixed(0.5), Fixed(2));
        EXPECT_FALSE(slow.DeliverTo(machine));
        EXPECT_EQ(machine->GetTimeScale().factor, Fixed(1));
        // Nothing was loaded, so the durability starts at 0. Had the damage of 5 been taken in
        // spite of the refusal, it would show here.
        EXPECT_EQ(machine->GetDurabilityLeft(), 0);
    }
}

// Returns the text that ChangeState throws as a plain C string. An exception of another type is
// not caught here and fails the test, and a call that throws nothing yields a marker that matches
// none of the expected texts.
template <class Kind>
std::string ThrownText(Kind& machine, int id) {
    try {
        machine.ChangeState(id);
    } catch (const char* text) {
        return text;
    }
    return "<nothing thrown>";
}

TEST(Machine, AnUnknownStateThrowsTheKindsText) {
    MachineFly fly;
    MachineGround ground;
    MachineJump jump;
    EXPECT_EQ(ThrownText(fly, 3), "MachineFly: Unknown state change");
    EXPECT_EQ(ThrownText(ground, -1), "MachineGround: Unknown state change");
    EXPECT_EQ(ThrownText(jump, 7), "MachineJump: Unknown state change");
}

TEST(Machine, VolleyCountsAreDrawnFromTheRangeAndAnEmptyRangeGivesItsMinimum) {
    MachineGround ground;
    ground.Load(
        Element("<MachineGround><FireRateMin>2</FireRateMin><FireRateMax>4</FireRateMax></MachineGround>")
            .get());
    // Indexed by the drawn count itself, so five places are needed for a highest value of 4. The
    // ASSERTs in the loop come before the write because they keep the index inside the array.
    bool seen[5] = {};
    for (int i = 0; i < 200; ++i) {
        ground.DrawFireCount();
        ASSERT_GE(ground.GetFireCount(), 2);
        ASSERT_LE(ground.GetFireCount(), 4);
        seen[ground.GetFireCount()] = true;
    }
    // With an even draw from three values, 200 draws miss one of them with a chance of about 3 *
    // (2/3)^200, which is practically never.
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]);

    // The data leaves the range empty: no division by zero.
    ground.Load(
        Element("<MachineGround><FireRateMin>3</FireRateMin><FireRateMax>1</FireRateMax></MachineGround>")
            .get());
    ground.DrawFireCount();
    EXPECT_EQ(ground.GetFireCount(), 3);
    // The size of the range, max - min + 1, is -1 for the 3 to 1 above and exactly 0 for this 2 to
    // 1. The second case is the one in which a remainder by the size would divide by zero.
    ground.Load(
        Element("<MachineGround><FireRateMin>2</FireRateMin><FireRateMax>1</FireRateMax></MachineGround>")
            .get());
    ground.DrawFireCount();
    EXPECT_EQ(ground.GetFireCount(), 2);
}

// Stops lie a whole number of grid steps from where the machine stands, at or
// below the drawn x; with no steps left it heads for twice the birth x.
TEST(Machine, StopsAlongXLieOnTheGridAtOrBelowTheDrawnValue) {
    testing::EnemyWorld world;
    struct Case {
        // Written into both MinX and MaxX, which leaves the random draw a single possible value
        // and makes the result exact.
        const char* drawn;
        // A count of 0 still uses the drawn place; -1 is what stands for no steps left, and the
        // drawn 25 is then ignored.
        int steps_left;
        double x;
        double step;
        // From 2.5 by 10 towards 25, floor(22.5 / 10) = 2 steps give 22.5. From 0 towards -25,
        // floor(-2.5) = -3 steps give -30, so rounding goes down and not towards zero. Leaving
        // towards -1000 by 30 takes floor(-33.3) = -34 steps and ends at -1020.
        double target;
        // The sign of target minus x, taken after the snapping: a drawn 5 snaps back to 0, where
        // the machine already stands, and gives 0.
        double direction;
    } cases[] = {
        {"25", 0, 0, 10, 20, 1},      {"-25", 0, 0, 10, -30, -1},   {"20", 0, 0, 10, 20, 1},
        {"5", 0, 0, 10, 0, 0},        {"-5", 0, 0, 10, -10, -1},    {"25", 3, 2.5, 10, 22.5, 1},
        {"25", -1, 0, 10, -1000, -1}, {"25", -1, 0, 30, -1020, -1}, {"25", 0, 0, 0, 25, 1},
        // A step of 0 makes no grid: the drawn place itself.
        {"-25", 0, 0, 0, -25, -1},    {"25", -1, 0, 0, -1000, -1},  {"0", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MachineGround ground;
        ground.Load(Element(std::string("<MachineGround><MinX>") + c.drawn + "</MinX><MaxX>" + c.drawn +
                            "</MaxX><StepsCount>" + std::to_string(c.steps_left) +
                            "</StepsCount></MachineGround>")
                        .get());
        const torvane::FixedVector at(Fixed(c.x), Fixed());
        // The qualified name calls GameObject's own version directly, so no override in a derived
        // class takes part in placing the machine.
        ground.GameObject::SetPosition(&at);
        const StopOnGrid stop = NextStopAlongX(ground, Fixed(c.step));
        EXPECT_EQ(D(stop.target), c.target) << c.drawn << " from " << c.x << " by " << c.step;
        EXPECT_EQ(D(stop.direction), c.direction) << c.drawn << " from " << c.x << " by " << c.step;
    }
}

TEST(MachineFly, StopsLieOnTheGridAtOrAboveTheDrawnHeight) {
    struct Case {
        // The rounding goes up here: from 3 by 10 towards 25, ceil(2.2) = 3 steps give 33, and
        // from 0 towards -25, ceil(-2.5) = -2 steps give -20.
        double y, drawn, step, stop;
    } cases[] = {
        {0, -25, 10, -20}, {0, 25, 10, 30}, {0, 20, 10, 20}, {0, 5, 10, 10},
        {0, -5, 10, 0},    {3, 25, 10, 33},
        // A step of 0 makes no grid: the drawn height itself.
        {0, 25, 0, 25},    {3, -25, 0, -25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(D(StopAtOrAbove(Fixed(c.y), Fixed(c.drawn), Fixed(c.step))), c.stop)
            << c.drawn << " from " << c.y << " by " << c.step;
    }
}

}  // namespace
}  // namespace vendrask
