#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/scene/node.h"
#include "game/play/enemies/bubble.h"
#include "game/play/enemies/explosion.h"
#include "game/play/enemies/fly_score.h"
#include "game/play/enemies/machine_fly.h"
#include "game/play/enemies/machine_ground.h"
#include "game/play/enemies/machine_jump.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/time_scale_message.h"
#include "tests/game/play/enemies/enemy_level.h"

namespace vendrask {
namespace {

using testing::D;
using torvane::Fixed;
using torvane::FixedVector;

class MachineInLevel : public testing::EnemyLevel {
protected:
    // One prototype "M" of the kind, which travels fast and fires bubbles "B".
    void UseMachine(const std::string& kind, const std::string& keys) {
        const std::string motion =
            kind == "MachineFly"
                ? "<Move>machine.anim</Move><FlyKoef>10</FlyKoef><MinY>-200</MinY><MaxY>200</MaxY>"
                  "<FireMinY>-400</FireMinY><FireMaxY>400</FireMaxY>"
            : kind == "MachineGround" ? "<Move>machine.anim</Move><WheelKoef>10</WheelKoef><PosY>-300</PosY>"
                                      : "<MoveDown>machine.anim</MoveDown><Fly>machine.anim</Fly>"
                                        "<Length>40</Length><Height>30</Height><PosY>-300</PosY>";
        UseCreatures(
            "<B><Bubble Durability=\"1\" CollisionSizeX=\"4\" "
            "CollisionSizeY=\"4\"><Scene>bubble.scene</Scene>"
            "<Life>loop.anim</Life><Dying>once.anim</Dying><Path><drift/></Path></Bubble></B><M><" +
            kind + " Durability=\"3\" Score=\"100\"><Speed>400</Speed><MinX>-100</MinX><MaxX>100</MaxX>" +
            "<Scene>machine.scene</Scene><Fire>volley.anim</Fire><Progress>machine.anim</Progress>"
            "<BubbleType>B</BubbleType><FlyScore>S</FlyScore><ExplosionOnDie>Boom</ExplosionOnDie>"
            "<ExplosionOnDamage>Puff</ExplosionOnDamage>" +
            motion + keys + "</" + kind + "></M>");
    }

    struct Run {
        int stops = 0;   // arrivals in the fire state
        int frames = 0;  // until the level dropped the machine
    };
    // Updates the level until the machine has gone.
    static Run RunUntilGone(Level& level, Machine* machine, int state_of_fire = Machine::Fire) {
        Run run;
        const int32_t left = level.GetMonstersLeft();
        int last = -1;
        while (level.GetMonstersLeft() == left && run.frames < 5000) {
            level.Update(Fixed(0.05));
            ++run.frames;
            if (level.GetMonstersLeft() != left) break;
            const int id = machine->IsAlive() ? StateOf(machine) : -1;
            if (id == state_of_fire && last != state_of_fire) ++run.stops;
            last = id;
        }
        return run;
    }
    static int StateOf(Machine* machine) {
        if (auto* fly = dynamic_cast<MachineFly*>(machine)) return fly->GetState()->GetId();
        if (auto* ground = dynamic_cast<MachineGround*>(machine)) return ground->GetState()->GetId();
        return static_cast<MachineJump*>(machine)->GetState()->GetId();
    }
};

// Flying machines count a step per leg, the others a step per stop (two
// for a stop without volleys); a flying machine fires only in its band.
TEST_F(MachineInLevel, StepsCountTheStopsBeforeTheMachineLeaves) {
    struct Case {
        const char* kind;
        const char* keys;
        int stops;
    } cases[] = {
        {"MachineFly", "<StepsCount>1</StepsCount>", 0},
        {"MachineFly", "<StepsCount>0</StepsCount>", 0},
        {"MachineFly", "<StepsCount>3</StepsCount>", 2},
        {"MachineFly", "<StepsCount>3</StepsCount><FireMinY>1000</FireMinY><FireMaxY>2000</FireMaxY>", 0},
        {"MachineGround", "<StepsCount>0</StepsCount>", 1},
        {"MachineGround", "<StepsCount>2</StepsCount>", 3},
        {"MachineGround",
         "<StepsCount>2</StepsCount><FireRateMin>0</FireRateMin><FireRateMax>0</FireRateMax>", 2},
        {"MachineJump", "<StepsCount>0</StepsCount>", 1},
        {"MachineJump", "<StepsCount>2</StepsCount><FireRateMin>0</FireRateMin><FireRateMax>0</FireRateMax>",
         2},
        // A negative volley count is nothing to fire, as 0 is.
        {"MachineFly", "<StepsCount>3</StepsCount><FireRateMin>-3</FireRateMin><FireRateMax>-3</FireRateMax>",
         2},
        {"MachineGround",
         "<StepsCount>0</StepsCount><FireRateMin>-3</FireRateMin><FireRateMax>-1</FireRateMax>", 1},
        {"MachineJump",
         "<StepsCount>0</StepsCount><FireRateMin>-3</FireRateMin><FireRateMax>-3</FireRateMax>", 1},
        // Counting steps down from the bottom of the range stays there.
        {"MachineFly", "<StepsCount>-2147483648</StepsCount>", 0},
    };
    for (const Case& c : cases) {
        UseMachine(c.kind, std::string("<FireRateMin>1</FireRateMin><FireRateMax>1</FireRateMax>") + c.keys);
        auto level = MakePlayingLevel();
        auto* machine = Add<Machine>(*level, u"M");
        EXPECT_EQ(level->GetMonstersTotal(), 2) << "a machine counts as one monster";
        const Run run = RunUntilGone(*level, machine);
        EXPECT_EQ(run.stops, c.stops) << c.kind << " " << c.keys;
        EXPECT_LT(run.frames, 5000) << c.kind << " " << c.keys << ": it leaves the field";
        EXPECT_EQ(level->GetMonstersKilled(), 0) << "leaving is no kill";
    }
}

// Motion keys that are missing or 0 (or a speed too small to move in a
// frame, or below 0) leave legs that never advance: each arrives at once, so
// the machine makes its stops and then leaves, as a sound one does.
TEST_F(MachineInLevel, ALegThatCannotAdvanceArrivesAtOnceAndTheMachineLeaves) {
    struct Case {
        const char* kind;
        const char* keys;
        int stops;
    } cases[] = {
        {"MachineGround", "<WheelKoef>0</WheelKoef>", 1},
        {"MachineGround", "<Speed>0</Speed>", 1},
        {"MachineGround", "<Speed>-100</Speed>", 1},
        {"MachineGround", "<Speed>0.0001</Speed>", 1},
        {"MachineFly", "<Speed>0</Speed>", 2},
        {"MachineFly", "<FlyKoef>0</FlyKoef>", 2},
        {"MachineJump", "<Speed>0</Speed>", 1},
        {"MachineJump", "<Length>0</Length>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.keys);
        UseMachine(c.kind, std::string("<FireRateMin>1</FireRateMin><FireRateMax>1</FireRateMax><StepsCount>") +
                               (std::string(c.kind) == "MachineFly" ? "3" : "0") + "</StepsCount>" + c.keys);
        auto level = MakePlayingLevel();
        auto* machine = Add<Machine>(*level, u"M");
        const Run run = RunUntilGone(*level, machine);
        EXPECT_LT(run.frames, 5000) << "it leaves the field";
        EXPECT_EQ(run.stops, c.stops);
        EXPECT_EQ(level->GetMonstersLeft(), 1) << "only the keeper is left";
        EXPECT_EQ(level->GetMonstersKilled(), 0) << "leaving is no kill";
    }
    // A frame that takes no time is no stall: the leg goes on from where it is.
    for (const char* kind : {"MachineGround", "MachineFly", "MachineJump"}) {
        SCOPED_TRACE(kind);
        UseMachine(kind, "<StepsCount>3</StepsCount>");
        auto level = MakePlayingLevel();
        auto* machine = Add<Machine>(*level, u"M");
        for (int frame = 0; frame < 400 && StateOf(machine) != Machine::Travel; ++frame) level->Update(Fixed(0.05));
        level->Update(Fixed(0.01));  // a flying machine's first leg takes it onto its line
        ASSERT_EQ(StateOf(machine), Machine::Travel);
        const FixedVector at = *machine->GetPosition();
        level->Update(Fixed());
        EXPECT_EQ(StateOf(machine), Machine::Travel);
        EXPECT_EQ(*machine->GetPosition(), at);
    }
}

// Each fire position fires once per volley, when the volley's animation shows it.
TEST_F(MachineInLevel, AVolleyLaunchesABubbleFromEachFirePositionAsItAppears) {
    UseMachine("MachineGround",
               "<StepsCount>0</StepsCount><FireRateMin>2</FireRateMin><FireRateMax>2</FireRateMax>"
               "<MinX>-400</MinX><MaxX>-400</MaxX>");
    auto level = MakePlayingLevel();
    auto* machine = Add<MachineGround>(*level, u"M");
    const Fixed frame_time(0.0625);
    while (machine->GetState()->GetId() != Machine::Fire) level->Update(frame_time);
    EXPECT_EQ(*machine->GetPosition(), FixedVector(Fixed(-400), Fixed(-300)));
    // World positions come from the last draw.
    UpdateWorld(*level);

    std::vector<size_t> counts;
    for (int frame = 0; frame < 34; ++frame) {
        level->Update(frame_time);
        counts.push_back(All<Bubble>(*level).size());
    }
    // Two volleys of 16 frames; the first position shows just after 0.25 s
    // of each, the second just after 0.75 s; then the machine drives off.
    const std::vector<size_t> expected = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2,
                                          2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(machine->GetState()->GetId(), Machine::Travel);
    const std::vector<Bubble*> bubbles = All<Bubble>(*level);
    ASSERT_GE(bubbles.size(), 2u);
    EXPECT_EQ(bubbles[0]->GetPath()->GetPosition().x, Fixed(-390));
    EXPECT_EQ(bubbles[1]->GetPath()->GetPosition().x, Fixed(-410));
}

TEST_F(MachineInLevel, TheJumpingMachineTracesTheVolleysStillToCome) {
    for (int volleys : {3, 1}) {
        UseMachine("MachineJump", "<StepsCount>0</StepsCount><FireRateMin>" + std::to_string(volleys) +
                                      "</FireRateMin><FireRateMax>" + std::to_string(volleys) +
                                      "</FireRateMax>");
        auto level = MakePlayingLevel();
        auto* machine = Add<Machine>(*level, u"M");
        ::testing::internal::CaptureStderr();
        RunUntilGone(*level, machine);
        const std::string trace = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(trace, volleys == 3 ? "2\n1\n" : "") << volleys << " volleys";
    }
}

TEST_F(MachineInLevel, DamageMessagesDestroyItAndTheLevelCountsAKill) {
    UseMachine("MachineGround", "<StepsCount>0</StepsCount>");
    auto level = MakePlayingLevel();
    auto* machine = Add<MachineGround>(*level, u"M");
    // Waiting at its birth point inside the field it can be hurt.
    DamageMessage hurt(2);
    EXPECT_TRUE(hurt.DeliverTo(machine));
    EXPECT_EQ(machine->GetDurabilityLeft(), 1);
    EXPECT_EQ(D(machine->GetProgress()->GetTime()),
              2.0 / 3.0 - 1.0 / 65536 * 0.5 > 0 ? D(Fixed::FromRaw(43690)) : 0);
    DamageMessage kill(5);
    EXPECT_TRUE(kill.DeliverTo(machine));
    EXPECT_FALSE(machine->IsAlive());
    DamageMessage again(1);
    EXPECT_FALSE(again.DeliverTo(machine)) << "a destroyed machine takes nothing more";
    level->Update(Fixed(0.05));
    EXPECT_EQ(level->GetMonstersKilled(), 1);
    EXPECT_EQ(level->GetMonstersLeft(), 1);
}

TEST_F(MachineInLevel, OnlyTheHeroesBulletsHurtItAndTheDestroyingOneRewards) {
    UseMachine("MachineFly", "<StepsCount>0</StepsCount>");
    auto level = MakePlayingLevel();
    auto* machine = Add<MachineFly>(*level, u"M");
    Shoot(*machine, u"Bad", FixedVector(Fixed(-490), Fixed(390)));
    EXPECT_EQ(machine->GetDurabilityLeft(), 3);
    EXPECT_EQ(*machine->GetPosition(), FixedVector(Fixed(-490), Fixed(390)));
    EXPECT_TRUE(All<Explosion>(*level).empty());

    // A hit that does not destroy shows its explosion between the machine
    // and the bullet, halved toward zero.
    Shoot(*machine, u"Good2", FixedVector(Fixed(-490), Fixed(390)),
          FixedVector(Fixed::FromRaw(-1), Fixed(10)));
    EXPECT_EQ(machine->GetDurabilityLeft(), 1);
    std::vector<Explosion*> explosions = All<Explosion>(*level);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(*explosions[0]->GetPosition(),
              FixedVector(Fixed::FromRaw((Fixed(-490).raw - 1) / 2), Fixed(200)));

    // Two heroes' bullets in one frame: the first destroys, the second finds
    // nothing to hit.
    Shoot(*machine, u"Good", FixedVector(Fixed(-480), Fixed(380)));
    Shoot(*machine, u"Good", FixedVector(Fixed(-470), Fixed(370)));
    EXPECT_FALSE(machine->IsAlive());
    EXPECT_EQ(machine->GetDurabilityLeft(), 0);
    const std::vector<FlyScore*> scores = All<FlyScore>(*level);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(*scores[0]->GetPosition(), FixedVector(Fixed(-480), Fixed(380)));
    explosions = All<Explosion>(*level);
    ASSERT_EQ(explosions.size(), 2u);
    EXPECT_EQ(*explosions[1]->GetPosition(), FixedVector(Fixed(-480), Fixed(380)));
    level->Update(Fixed(0.05));
    EXPECT_EQ(level->GetMonstersKilled(), 1);
}

TEST_F(MachineInLevel, ABirthPointOutsideTheFieldMeansItIsDroppedAtOnce) {
    UseMachine("MachineGround", "<PosY>-401</PosY>");
    auto level = MakePlayingLevel();
    auto* machine = Add<MachineGround>(*level, u"M");
    EXPECT_FALSE(machine->IsAlive());
    level->Update(Fixed(0.05));
    EXPECT_EQ(level->GetMonstersLeft(), 1);
    EXPECT_EQ(level->GetMonstersKilled(), 0);
}

// The factor holds until the first frame that begins with no time left.
TEST_F(MachineInLevel, ATimeMessageSlowsItsTravelForItsTime) {
    UseMachine("MachineGround",
               "<StepsCount>0</StepsCount><MinX>400</MinX><MaxX>400</MaxX><Speed>100</Speed>");
    auto level = MakePlayingLevel();
    auto* machine = Add<MachineGround>(*level, u"M");
    level->Update(Fixed(0.25));  // the start delay of 0 runs out
    ASSERT_EQ(machine->GetState()->GetId(), Machine::Travel);
    TimeScaleMessage slow(Fixed(0.5), Fixed(0.5));
    level->Broadcast(&slow);
    std::vector<double> steps;
    for (int frame = 0; frame < 4; ++frame) {
        const Fixed before = machine->GetPosition()->x;
        level->Update(Fixed(0.25));
        steps.push_back(D(machine->GetPosition()->x - before));
    }
    EXPECT_EQ(steps, (std::vector<double>{12.5, 12.5, 25, 25}));
}

// The flying machine's move animation runs forward by the distance flown over
// FlyKoef, whichever way it flies; the ground machine's by the signed
// distance over WheelKoef, from its start to the right and from its end to
// the left.
TEST_F(MachineInLevel, TravelAnimationsRunByTheDistanceOverTheirKoef) {
    const std::string fly =
        "<FlyKoef>12.5</FlyKoef><MinY>-200</MinY><MaxY>-200</MaxY><StepsCount>3</StepsCount>";
    const std::string ground = "<WheelKoef>25</WheelKoef><MinX>0</MinX><MaxX>0</MaxX>";
    struct Case {
        const char* what;
        const char* kind;
        std::string keys;
        double from_x;  // 0: the birth point
        std::vector<double> times;
    };
    const Case cases[] = {
        {"flying down", "MachineFly", fly, 0, {0, 0.5, 1, 1.5}},
        {"driving right", "MachineGround", ground, 0, {0, 0.25, 0.5, 0.75}},
        {"driving left", "MachineGround", ground, 300, {1, 0.75, 0.5, 0.25}},
    };
    const Fixed frame_time(0.0625);  // 6.25 units at a speed of 100
    for (const Case& c : cases) {
        UseMachine(c.kind, "<Speed>100</Speed>" + c.keys);
        auto level = MakePlayingLevel();
        auto* machine = Add<Machine>(*level, u"M");
        if (c.from_x != 0) machine->SetPosition(FixedVector(Fixed(c.from_x), machine->GetPosition()->y));
        level->Update(frame_time);  // the start delay of 0 runs out
        ASSERT_EQ(StateOf(machine), Machine::Travel) << c.what;
        auto* flying = dynamic_cast<MachineFly*>(machine);
        torvane::Animation* move =
            flying != nullptr ? flying->GetMove() : static_cast<MachineGround*>(machine)->GetMove();
        std::vector<double> times = {D(move->GetTime())};
        for (int frame = 0; frame < 3; ++frame) {
            level->Update(frame_time);
            times.push_back(D(move->GetTime()));
        }
        EXPECT_EQ(times, c.times) << c.what;
    }
}

// A hop is a half sine of Height over Length / Speed seconds; the landing
// animation then plays while the machine stands, and arriving in mid-hop puts
// it down on its ground line at once.
TEST_F(MachineInLevel, TheJumpingMachineHopsInHalfSinesAndLandsOnItsGroundLine) {
    UseMachine("MachineJump",
               "<Speed>80</Speed><MinX>-400</MinX><MaxX>-400</MaxX><StepsCount>0</StepsCount>");
    auto level = MakePlayingLevel();
    auto* machine = Add<MachineJump>(*level, u"M");
    const Fixed frame_time(0.125);  // 10 units, a quarter of a hop
    level->Update(frame_time);      // the start delay of 0 runs out
    ASSERT_EQ(machine->GetState()->GetId(), Machine::Travel);
    std::vector<std::pair<double, double>> path;
    while (machine->GetState()->GetId() == Machine::Travel && path.size() < 40) {
        level->Update(frame_time);
        path.emplace_back(D(machine->GetPosition()->x), D(machine->GetPosition()->y));
    }
    const double rise = 30 * std::sin(std::acos(-1.0) / 4);
    std::vector<std::pair<double, double>> expected = {
        {-490, -300 + rise}, {-480, -270}, {-470, -300 + rise}, {-460, -300}, {-450, -300}};
    for (int frame = 0; frame < 8; ++frame) expected.emplace_back(-450, -300);  // landing
    // The stop at -420 comes three quarters into the second hop.
    for (const auto& point : {std::pair<double, double>{-440, -300 + rise}, {-430, -270}, {-420, -300}})
        expected.push_back(point);
    ASSERT_EQ(path.size(), expected.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].first, expected[i].first, 0.01) << "frame " << i + 1;
        EXPECT_NEAR(path[i].second, expected[i].second, 0.01) << "frame " << i + 1;
    }
    EXPECT_EQ(machine->GetPosition()->y, Fixed(-300)) << "exactly on the ground";
}

}  // namespace
}  // namespace vendrask
