/*
 * Drives a boss through a level in fixed frames, mostly of 1/16 s, and checks how it enters,
 * walks, fires, changes step and dies. A test writes the prototypes first, then makes the level
 * and adds a clone of "X", because the level's boss is built from that registry. From there the
 * test steers by the boss's state: it updates the level until the wanted state shows, delivers
 * damage or a bullet by hand, and reads the result from the boss and the level's counters. Effects
 * that the level owns, such as kills and released creatures, are checked after a further update.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/sound/sound_manager.h"
#include "game/play/enemies/boss.h"
#include "game/play/enemies/explosion.h"
#include "game/play/enemies/fly_score.h"
#include "game/play/enemies/machine_ground.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/time_scale_message.h"
#include "game/play/weapons/bullet.h"
#include "tests/game/play/enemies/enemy_level.h"

namespace vendrask {
namespace {

using testing::D;
using torvane::Fixed;
using torvane::FixedVector;

// The helpers take the level and the boss as arguments and keep nothing between calls, so a test
// can build several levels in turn.
class BossInLevel : public testing::EnemyLevel {
protected:
    // The boss "X" (durability 1000) walks at 400 units per second; its
    // creature is a ground machine "C".
    void UseBoss(const std::string& steps) {
        // The steps go in as raw XML, so an empty string gives a boss without any step.
        // Start="100" keeps a released machine waiting far longer than these tests run, so it
        // stays in the level and can be counted.
        UseCreatures(
            "<C><MachineGround "
            "Start=\"100\"><PosY>-300</PosY><Scene>machine.scene</Scene></MachineGround></C>"
            "<X><Boss Durability=\"1000\" Score=\"5000\" CollisionSizeX=\"50\" CollisionSizeY=\"50\">"
            "<Scene>boss.scene</Scene><Move>boss.anim</Move><Fire>volley.anim</Fire><Progress>boss.anim</"
            "Progress>" +
            steps + "<Creature><C/></Creature></Boss></X>");
    }
    // Frames until bullets can reach the boss (at most 10 s).
    static bool RunIntoReach(Level& level, Boss& boss) {
        // The collision box is null while the boss is untouchable, so its presence is the sign of
        // reach. The box is tested before each update: a boss already in reach uses up no frame.
        for (int frame = 0; frame < 160 && boss.GetCollisionBox() == nullptr; ++frame)
            level.Update(Fixed(0.0625));
        return boss.GetCollisionBox() != nullptr;
    }
    // True means that the boss accepted the message, not that it lost durability: a boss already
    // destroyed still answers true.
    static bool Hurt(Boss& boss, int32_t damage) {
        DamageMessage message(damage);
        return message.DeliverTo(&boss);
    }
    // Frames of 1/16 s until the boss is in the state (at most 10 s).
    static bool RunTo(Level& level, Boss& boss, int state) {
        // The state is tested before each update, so the call returns at once if the boss is
        // already there. To reach the next visit to a state, run to a different state first. A
        // state that begins and ends within one update goes unseen.
        for (int frame = 0; frame < 160; ++frame) {
            if (boss.GetState()->GetId() == state) return true;
            level.Update(Fixed(0.0625));
        }
        // Catches a state entered by the very last update.
        return boss.GetState()->GetId() == state;
    }
};

TEST_F(BossInLevel, ThresholdsMoveItOnUntouchableAndReleaseItsCreatures) {
    // Points are given in screen coordinates. The centre of the 800 x 600 screen, (400, 300), is
    // the world's (0, 0), so Xpos 300 is x = -100.
    UseBoss(R"(<Step Durability="600" Speed="400"><Point Xpos="400" Ypos="300"/></Step>
               <Step Durability="300" Speed="400"><Point Xpos="300" Ypos="300"/></Step>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    // The boss and the probe that keeps the level in play.
    EXPECT_EQ(level->GetMonstersTotal(), 2);
    EXPECT_EQ(*boss->GetPosition(), FixedVector(Fixed(-500), Fixed()));

    ASSERT_TRUE(RunTo(*level, *boss, Boss::Enter));
    EXPECT_FALSE(Hurt(*boss, 1)) << "entering, it takes no damage";
    EXPECT_EQ(boss->GetCollisionBox(), nullptr);
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    EXPECT_EQ(*boss->GetPosition(), FixedVector()) << "it stands on the point it walked to";
    ASSERT_NE(boss->GetCollisionBox(), nullptr);
    // 1000 - 400 leaves 600, equal to the threshold. The comparison is strict, so one more point,
    // leaving 599, is needed to cross it.
    EXPECT_TRUE(Hurt(*boss, 400));
    level->Update(Fixed(0.0625));
    EXPECT_NE(boss->GetState()->GetId(), Boss::Between) << "600 left is not below the threshold";
    EXPECT_EQ(boss->GetStepIndex(), 0);
    EXPECT_TRUE(Hurt(*boss, 1));
    level->Update(Fixed(0.0625));
    EXPECT_EQ(boss->GetState()->GetId(), Boss::Between);
    // The index moves on as the change begins, not on arrival, and the creature is released in
    // that same frame.
    EXPECT_EQ(boss->GetStepIndex(), 1);
    EXPECT_EQ(All<MachineGround>(*level).size(), 1u);
    EXPECT_FALSE(Hurt(*boss, 1)) << "changing step, it takes no damage";
    EXPECT_EQ(boss->GetCollisionBox(), nullptr);

    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    EXPECT_EQ(*boss->GetPosition(), FixedVector(Fixed(-100), Fixed()));
    // The last step has no step to go on to: below its threshold the boss
    // walks to its first point again and releases its creatures once; then
    // it stays in reach and releases nothing more.
    EXPECT_TRUE(Hurt(*boss, 400));
    // 599 - 400 leaves 199, below this step's 300.
    level->Update(Fixed(0.0625));
    EXPECT_EQ(boss->GetState()->GetId(), Boss::Between);
    EXPECT_EQ(boss->GetStepIndex(), 1);
    EXPECT_EQ(All<MachineGround>(*level).size(), 2u);
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    // For 3 s the durability stays at 199, under the threshold, so a release that could repeat
    // would show here.
    for (int frame = 0; frame < 48; ++frame) {
        level->Update(Fixed(0.0625));
        ASSERT_NE(boss->GetState()->GetId(), Boss::Between) << frame;
    }
    EXPECT_EQ(boss->GetStepIndex(), 1);
    EXPECT_EQ(All<MachineGround>(*level).size(), 2u);
    EXPECT_TRUE(Hurt(*boss, 1));
}

// With one step, that step is the last: its threshold, once crossed,
// releases the creatures once.
TEST_F(BossInLevel, ASingleStepReleasesItsCreaturesOnceBelowItsThreshold) {
    UseBoss(R"(<Step Durability="600" Speed="400"><Point Xpos="400" Ypos="300"/></Step>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    // Leaves 599, one below the threshold.
    EXPECT_TRUE(Hurt(*boss, 401));
    level->Update(Fixed(0.0625));
    EXPECT_EQ(boss->GetState()->GetId(), Boss::Between);
    EXPECT_EQ(boss->GetStepIndex(), 0);
    EXPECT_EQ(All<MachineGround>(*level).size(), 1u);
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    // Six hits of 10, one every half second, take 599 down to 539. Each is a new chance to cross
    // the threshold again, and none may do so.
    for (int frame = 0; frame < 48; ++frame) {
        if (frame % 8 == 0) {
            EXPECT_TRUE(Hurt(*boss, 10)) << frame;
        }
        level->Update(Fixed(0.0625));
        ASSERT_NE(boss->GetState()->GetId(), Boss::Between) << frame;
    }
    EXPECT_EQ(All<MachineGround>(*level).size(), 1u);
    EXPECT_TRUE(boss->IsAlive());
}

TEST_F(BossInLevel, ItsEntranceStartsTheBossMusic) {
    // Declared before the level, so it is destroyed after it. The boss is not handed it, and its
    // prototype names no music.
    torvane::SoundManager sound(Fixed(0));
    UseBoss(R"(<Step Durability="0" Speed="400"><Point Xpos="400" Ypos="300"/></Step>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    // Looking while the boss still waits ties the start of the music to the entrance, not to the
    // boss being added.
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Wait));
    EXPECT_FALSE(sound.GetMusicName() == u"boss.ogg");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Enter));
    EXPECT_TRUE(sound.GetMusicName() == u"boss.ogg");
}

TEST_F(BossInLevel, AStepWithoutThresholdNeverChangesStep) {
    // Durability cannot fall below 0 while the boss lives, so a threshold of 0 is never crossed.
    UseBoss(
        R"(<Step Durability="0" Speed="400"><Point Xpos="400" Ypos="300"/><Point Xpos="450" Ypos="300"/></Step>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    std::vector<int> points;
    for (int frame = 0; frame < 160; ++frame) {
        EXPECT_NE(boss->GetState()->GetId(), Boss::Between);
        // Eight hits at most, so at least 920 of 1000 is left and the boss survives the 10 s.
        if (frame % 20 == 0) Hurt(*boss, 10);
        // Read on both sides of the update, so that only changes of target are recorded, not every
        // frame.
        const int before = boss->GetPointIndex();
        level->Update(Fixed(0.0625));
        if (boss->GetPointIndex() != before) points.push_back(boss->GetPointIndex());
    }
    EXPECT_EQ(All<MachineGround>(*level).size(), 0u);
    // After the last point, the first.
    ASSERT_GE(points.size(), 3u);
    // The boss begins at index 0, so with two points the recorded targets alternate 1, 0, 1.
    EXPECT_EQ(points[0], 1);
    EXPECT_EQ(points[1], 0);
    EXPECT_EQ(points[2], 1);
}

// A point that does not fire is a waypoint: the boss walks on from it.
TEST_F(BossInLevel, APointThatDoesNotFireSendsItOn) {
    UseBoss(R"(<Step Durability="0" Speed="400"><Point Xpos="400" Ypos="300"/>
               <Point Xpos="450" Ypos="300" Fire="false"/><Point Xpos="500" Ypos="300"/></Step>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    // Without this run to Walk, the next call would return at once, with the boss still firing at
    // point 0.
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Walk));
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    // Point 1, at x = 50, was passed without a stop in Fire; Xpos 500 is x = 100.
    EXPECT_EQ(boss->GetPointIndex(), 2);
    EXPECT_EQ(*boss->GetPosition(), FixedVector(Fixed(100), Fixed()));
}

TEST_F(BossInLevel, TheBlowThatDestroysItIsTheOnlyOneThatCounts) {
    UseBoss(R"(<Step Durability="0" Speed="400"><Point Xpos="400" Ypos="300"/></Step>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    // 995 leaves 5, and the next 13 overshoots by 8. The progress counts that overshoot, while the
    // durability reported stops at 0.
    EXPECT_TRUE(Hurt(*boss, 995));
    EXPECT_TRUE(Hurt(*boss, 13));
    // 1008 of 1000: the progress shows more than the whole.
    EXPECT_EQ(boss->GetProgress()->GetTime().raw, 1008 * 65536 / 1000);
    EXPECT_EQ(boss->GetDurabilityLeft(), 0);
    EXPECT_TRUE(Hurt(*boss, 50));
    EXPECT_EQ(boss->GetProgress()->GetTime().raw, 1008 * 65536 / 1000) << "no further hit is taken";
    level->Update(Fixed(0.0625));
    EXPECT_EQ(level->GetMonstersKilled(), 1);
    // The one left is the probe.
    EXPECT_EQ(level->GetMonstersLeft(), 1);
}

TEST_F(BossInLevel, AHitFromFiveToMinusThreeShowsOnePointSix) {
    UseCreatures(R"(<X><Boss Durability="5"><Step Speed="400"><Point Xpos="400" Ypos="300"/></Step>
                    <Progress>boss.anim</Progress><Scene>boss.scene</Scene></Boss></X>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    // 5 - 8 is -3, so the damage shown is 8 of 5, or 1.6. In 1/65536 units that is 104857.6, cut
    // to 104857.
    EXPECT_TRUE(Hurt(*boss, 8));
    EXPECT_EQ(boss->GetProgress()->GetTime().raw, 104857);
}

TEST_F(BossInLevel, BulletsReachItOnlyWhileItWalksOrFires) {
    UseBoss(R"(<Step Durability="0" Speed="400"><Point Xpos="400" Ypos="300"/></Step>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Enter));
    // Shoot calls the boss's collision handler directly, so this checks that the handler itself
    // refuses the hit, whatever the collision box says.
    Shoot(*boss, u"Good", *boss->GetPosition());
    EXPECT_EQ(boss->GetDurabilityLeft(), 1000) << "entering";
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    // An enemies' bullet does no damage, yet the boss still takes the place it is given.
    Shoot(*boss, u"Bad", FixedVector(Fixed(3), Fixed(4)));
    EXPECT_EQ(boss->GetDurabilityLeft(), 1000);
    EXPECT_EQ(*boss->GetPosition(), FixedVector(Fixed(3), Fixed(4)));
    // "Good2" does 2 damage: 1000 - 2 is 998.
    Shoot(*boss, u"Good2", FixedVector());
    EXPECT_EQ(boss->GetDurabilityLeft(), 998);
}

// Walking and firing run on scaled time, the walking animation on the frame's.
TEST_F(BossInLevel, ATimeMessageSlowsItsWalkButNotItsAnimation) {
    UseBoss(R"(<Step Durability="0" Speed="160"><Point Xpos="400" Ypos="300"/></Step>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Enter));
    TimeScaleMessage slow(Fixed(0.5), Fixed(10));
    level->Broadcast(&slow);
    const Fixed x = boss->GetPosition()->x;
    const Fixed animation = boss->GetMove()->GetTime();
    // 160 units per second for 0.5 s at half rate is 40 units. The walk in is 500 units long, so
    // arrival does not cut the distance short.
    level->Update(Fixed(0.5));
    EXPECT_EQ(D(boss->GetPosition()->x - x), 40.0);
    EXPECT_EQ(D(boss->GetMove()->GetTime() - animation), 0.5);
}

// A walk that the step's speed cannot advance would never arrive and leave the
// boss untouchable for good; it arrives at once instead.
TEST_F(BossInLevel, AWalkItsSpeedCannotAdvanceArrivesAtOnce) {
    // A speed of 0.0001 is stored as 6/65536. A frame of 1/16 s moves less than the smallest unit
    // of 1/65536, so the position would never change.
    const char* cases[] = {
        "",  // no step at all: it stands at the origin
        R"(<Step><Point Xpos="400" Ypos="300"/></Step>)",
        R"(<Step Speed="0"><Point Xpos="400" Ypos="300"/></Step>)",
        R"(<Step Speed="-100"><Point Xpos="400" Ypos="300"/></Step>)",
        R"(<Step Speed="0.0001"><Point Xpos="400" Ypos="300"/></Step>)",
        R"(<Step Speed="400"/>)",  // a step without points: the origin
    };
    for (const char* steps : cases) {
        UseBoss(steps);
        auto level = MakePlayingLevel();
        auto* boss = Add<Boss>(*level, u"X");
        ASSERT_TRUE(RunIntoReach(*level, *boss)) << steps;
        EXPECT_EQ(*boss->GetPosition(), FixedVector()) << steps;
        // Damage equal to the whole durability is enough to destroy it; the kill is counted in the
        // next frame.
        EXPECT_TRUE(Hurt(*boss, 1000)) << steps;
        level->Update(Fixed(0.0625));
        EXPECT_EQ(level->GetMonstersKilled(), 1) << steps;
    }
    // A frame that takes no time is no stall: the walk goes on from where it is.
    UseBoss(R"(<Step Speed="400"><Point Xpos="400" Ypos="300"/></Step>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Enter));
    // GetPosition returns a pointer, so the value is copied before the frame runs.
    const FixedVector at = *boss->GetPosition();
    level->Update(Fixed());
    EXPECT_EQ(boss->GetState()->GetId(), Boss::Enter);
    EXPECT_EQ(*boss->GetPosition(), at);
}

TEST_F(BossInLevel, FromARandomPointItWalksToAnyPointOfTheStepTheSameIncluded) {
    // At speed 4000 a frame covers 250 units, more than the 100 between the farthest points, so
    // 2000 frames hold many walks.
    UseCreatures(R"(<X><Boss Durability="1000"><Step Speed="4000">
        <Point Xpos="400" Ypos="300" Random="true"/><Point Xpos="450" Ypos="300"/><Point Xpos="500" Ypos="300"/>
        </Step></Boss></X>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    int after_random[3] = {0, 0, 0};
    int from = boss->GetPointIndex();
    for (int frame = 0; frame < 2000; ++frame) {
        const int was = boss->GetState()->GetId();
        level->Update(Fixed(0.0625));
        // Only a change from Fire to Walk counts as a departure, and by then the index already
        // names the new target. This relies on Walk still being the state when the frame ends.
        if (was != Boss::Fire || boss->GetState()->GetId() != Boss::Walk) continue;
        const int to = boss->GetPointIndex();
        if (from == 0) {
            ++after_random[to];
        } else {
            EXPECT_EQ(to, (from + 1) % 3) << "in order from a point that is not random";
        }
        // Must follow every departure, random or not, since the next one is judged by where it
        // began.
        from = to;
    }
    // Index 0 is the random point itself, so it must be among its own targets.
    for (int point = 0; point < 3; ++point) EXPECT_GT(after_random[point], 10) << point;
}

// Each fire position fires the step's bullet kind once, when the volley shows it.
TEST_F(BossInLevel, AVolleyLaunchesTheStepsBulletFromEachFirePositionAsItAppears) {
    // The "still" path keeps the bullets where they were launched, so their positions can be
    // compared exactly later.
    UseCreatures(R"(<Shot><Bullet Owner="Bad" Damage="1"><Path><still/></Path></Bullet></Shot>
        <X><Boss Durability="1000"><Scene>boss.scene</Scene><Fire>volley.anim</Fire>
        <Step Speed="400" BulletType="Shot"><Point Xpos="400" Ypos="300"/></Step></Boss></X>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunTo(*level, *boss, Boss::Fire));
    // Nothing is drawn here, so the world positions of the fire positions are worked out by hand,
    // once the boss stands on its point.
    UpdateWorld(*level);
    std::vector<size_t> counts;
    // Entry i is taken after i + 1 frames. The first bullet is in entry 4, at 0.3125 s, the frame
    // after 0.25 s; the second is in entry 12. The 17th frame runs past the 1 s volley and must
    // add nothing.
    for (int frame = 0; frame < 17; ++frame) {
        level->Update(Fixed(0.0625));
        counts.push_back(All<Bullet>(*level).size());
    }
    // The first position shows at 0.25 s of the volley, the second at 0.75 s.
    const std::vector<size_t> expected = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    EXPECT_EQ(counts, expected);
    const std::vector<Bullet*> shots = All<Bullet>(*level);
    ASSERT_EQ(shots.size(), 2u);
    // The boss stands at the origin, so the bullets start at the fire positions' own offsets.
    EXPECT_EQ(*shots[0]->GetPosition(), FixedVector(Fixed(10), Fixed()));
    EXPECT_EQ(*shots[1]->GetPosition(), FixedVector(Fixed(-10), Fixed()));
    EXPECT_EQ(shots[0]->GetOwner(), Bullet::OwnerEnemies);
}

TEST_F(BossInLevel, AHitShowsItsExplosionAndTheLastOneTheScoreTheShakeAndTheDeath) {
    data_.Write("score.scene", R"(<Scene><Text Name="fly_score"><Font>font.ttf</Font>
        <Text Name="fly_score_shadow"><Font>font.ttf</Font></Text></Text></Scene>)");
    UseCreatures(
        R"(<Float><FlyScore><Scene>score.scene</Scene><Life>boss.anim</Life><Path><still/></Path></FlyScore></Float>
        <Half><Bullet Owner="Good" Damage="500"/></Half>
        <X><Boss Durability="1000" Score="5000" CollisionSizeX="50" CollisionSizeY="50">
        <ExplosionOnDie>Boom</ExplosionOnDie><ExplosionOnDamage>Puff</ExplosionOnDamage><FlyScore>Float</FlyScore>
        <Step Speed="400"><Point Xpos="400" Ypos="300"/></Step></Boss></X>)");
    auto level = MakePlayingLevel();
    auto* boss = Add<Boss>(*level, u"X");
    ASSERT_TRUE(RunIntoReach(*level, *boss));
    // Puts the shake at its end, so that a restart shows as a time of 0.
    level->GetShakeBig()->SetProgress(Fixed(1));

    // Half its durability: the boss takes the place, an explosion shows
    // halfway to the bullet; no shake, no score.
    Shoot(*boss, u"Half", FixedVector(Fixed(4), Fixed(6)), FixedVector(Fixed(10), Fixed(20)));
    EXPECT_EQ(boss->GetDurabilityLeft(), 500);
    EXPECT_EQ(*boss->GetPosition(), FixedVector(Fixed(4), Fixed(6)));
    std::vector<Explosion*> explosions = All<Explosion>(*level);
    ASSERT_EQ(explosions.size(), 1u);
    // Halfway between the boss at (4, 6) and the bullet at (10, 20).
    EXPECT_EQ(*explosions[0]->GetPosition(), FixedVector(Fixed(7), Fixed(13)));
    EXPECT_EQ(level->GetShakeBig()->GetProgress(), Fixed(1));
    EXPECT_TRUE(All<FlyScore>(*level).empty());

    // The second 500 brings the durability to 0. This explosion belongs at the boss's place;
    // halfway to the bullet would be (1, 11).
    Shoot(*boss, u"Half", FixedVector(Fixed(-8), Fixed(2)), FixedVector(Fixed(10), Fixed(20)));
    EXPECT_EQ(level->GetShakeBig()->GetTime(), Fixed()) << "the big shake";
    const std::vector<FlyScore*> scores = All<FlyScore>(*level);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(*scores[0]->GetPosition(), FixedVector(Fixed(-8), Fixed(2)));
    torvane::WString text;
    ASSERT_TRUE(level->GetObjectLayer()->FindByName(u"fly_score", true)->GetString(u"String", text));
    EXPECT_EQ(text, torvane::WString(u"5000"));
    explosions = All<Explosion>(*level);
    // No frame has run between the two shots, so the first explosion is still listed and the new
    // one comes after it.
    ASSERT_EQ(explosions.size(), 2u);
    EXPECT_EQ(*explosions[1]->GetPosition(), FixedVector(Fixed(-8), Fixed(2))) << "where it died";
    level->Update(Fixed(0.0625));
    EXPECT_EQ(level->GetMonstersKilled(), 1);
}

}  // namespace
}  // namespace vendrask
