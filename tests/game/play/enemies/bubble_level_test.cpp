/*
 * Checks bubbles inside a playing level: they drift along a path from where they are launched,
 * wear down under heroes' bullets, and leave the level when they have died, lack a path or pass
 * the field's edge. The fixture registers the prototypes before a level is made, and Launch places
 * a new bubble and hands it to the level. Removal shows in the level's object count after an
 * Update, and the pointer to a removed bubble is not used again.
 */
#include <gtest/gtest.h>

#include "framework/scene/node.h"
#include "game/play/enemies/bubble.h"
#include "game/play/enemies/fly_score.h"
#include "game/play/objects/time_scale_message.h"
#include "tests/game/play/enemies/enemy_level.h"

namespace vendrask {
namespace {

using testing::D;
using torvane::Fixed;
using torvane::FixedVector;

class BubbleInLevel : public testing::EnemyLevel {
protected:
    BubbleInLevel() {
        UseCreatures(R"(<B><Bubble Durability="3" Score="50" CollisionSizeX="8" CollisionSizeY="8">
            <Scene>bubble.scene</Scene><Life>loop.anim</Life><Dying>once.anim</Dying><FlyScore>S</FlyScore>
            <Path><drift/></Path></Bubble></B>
            <Pathless><Bubble><Scene>bubble.scene</Scene></Bubble></Pathless>)");
    }
    // A bubble launched where a machine would place it.
    Bubble* Launch(Level& level, const char16_t* prototype, FixedVector at) {
        std::unique_ptr<GameObject> object = CreateCreature(prototype);
        // The place is set before the bubble joins, since its path starts from there. The release
        // below passes ownership to the level, so the returned pointer is good only while the
        // level keeps the bubble.
        object->SetPosition(&at);
        auto* bubble = static_cast<Bubble*>(object.get());
        level.AddObject(object.release());
        return bubble;
    }
};

TEST_F(BubbleInLevel, DriftsAlongItsPathFromWhereItWasLaunched) {
    auto level = MakePlayingLevel();
    Bubble* bubble = Launch(*level, u"B", FixedVector(Fixed(30), Fixed(-20)));
    EXPECT_EQ(level->GetMonstersTotal(), 1) << "a bubble is no monster";
    ASSERT_TRUE(bubble->IsAlive());
    ASSERT_NE(bubble->GetNode(), nullptr);
    EXPECT_EQ(bubble->GetNode()->GetParent(), level->GetObjectLayer());
    ASSERT_NE(bubble->GetCollisionBox(), nullptr);
    level->Update(Fixed(1));
    // The drift path rises 10 units per second, so one second gives -20 + 10 = -10. The scene node
    // has to follow the position.
    EXPECT_EQ(*bubble->GetPosition(), FixedVector(Fixed(30), Fixed(-10)));
    EXPECT_EQ(bubble->GetNode()->GetX(), Fixed(30));
    EXPECT_EQ(bubble->GetNode()->GetY(), Fixed(-10));
}

TEST_F(BubbleInLevel, APathlessBubbleNeverShowsAndGoesAtTheNextCleanUp) {
    auto level = MakePlayingLevel();
    Bubble* bubble = Launch(*level, u"Pathless", FixedVector());
    EXPECT_FALSE(bubble->IsAlive());
    EXPECT_EQ(bubble->GetNode(), nullptr);
    // Counted after the launch, so the drop by one is the bubble itself.
    const uint32_t objects = level->GetObjects().Count();
    level->Update(Fixed(0.1));
    EXPECT_EQ(level->GetObjects().Count(), objects - 1);
}

// The bullet field reaches y = 450, edges included.
TEST_F(BubbleInLevel, LeavingTheBulletFieldEndsIt) {
    auto level = MakePlayingLevel();
    Bubble* bubble = Launch(*level, u"B", FixedVector(Fixed(0), Fixed(440)));
    // 440 + 10 reaches 450, still inside. Half a second more gives 455, and that same Update
    // removes the bubble.
    level->Update(Fixed(1));
    ASSERT_EQ(bubble->GetPosition()->y, Fixed(450));
    EXPECT_TRUE(bubble->IsAlive());
    const uint32_t objects = level->GetObjects().Count();
    level->Update(Fixed(0.5));
    EXPECT_EQ(level->GetObjects().Count(), objects - 1);
}

TEST_F(BubbleInLevel, ATimeMessageSlowsItsPathButNotItsLife) {
    auto level = MakePlayingLevel();
    Bubble* bubble = Launch(*level, u"B", FixedVector());
    TimeScaleMessage slow(Fixed(0.5), Fixed(1));
    level->Broadcast(&slow);
    const Fixed life = bubble->GetLife()->GetTime();
    // 10 units per second for 0.5 s at factor 0.5 make 2.5. The next half second adds another 2.5
    // and uses up the message's 1 s, so the third runs at full speed and adds 5, for 10.
    level->Update(Fixed(0.5));
    EXPECT_EQ(bubble->GetPosition()->y, Fixed(2.5));
    // A loop read at 0.75 s wraps and reads 0.25 half a second later, a difference of -0.5, hence
    // the two accepted values.
    const Fixed lived = bubble->GetLife()->GetTime() - life;
    // The life animation loops: a second's worth, seen modulo its length.
    EXPECT_TRUE(lived == Fixed(0.5) || lived == Fixed(-0.5)) << D(lived);
    // The factor holds while time is left at the start of a frame.
    level->Update(Fixed(0.5));
    EXPECT_EQ(bubble->GetPosition()->y, Fixed(5));
    level->Update(Fixed(0.5));
    EXPECT_EQ(bubble->GetPosition()->y, Fixed(10));
}

// Durability 3 against damage 1, 1 and 2: the third hit destroys it, once.
TEST_F(BubbleInLevel, HeroesBulletsWearItDownAndTheLastOneScoresOnce) {
    auto level = MakePlayingLevel();
    Bubble* bubble = Launch(*level, u"B", FixedVector());
    Shoot(*bubble, u"Good", FixedVector(Fixed(1), Fixed(0)));
    Shoot(*bubble, u"Good", FixedVector(Fixed(2), Fixed(0)));
    EXPECT_EQ(bubble->GetDurability(), 1);
    EXPECT_EQ(*bubble->GetPosition(), FixedVector(Fixed(2), Fixed(0)))
        << "a surviving bubble takes the place";
    EXPECT_TRUE(All<FlyScore>(*level).empty());
    // 1 - 2 leaves -1. The bubble is destroyed but changes state only in the next Update, so it
    // can still be hit in this frame. The durability then stays at -1 and no second score appears.
    Shoot(*bubble, u"Good2", FixedVector(Fixed(3), Fixed(0)));
    // A second bullet in the same frame is used up on it but scores nothing.
    Shoot(*bubble, u"Good2", FixedVector(Fixed(4), Fixed(0)));
    const std::vector<FlyScore*> scores = All<FlyScore>(*level);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(*scores[0]->GetPosition(), FixedVector(Fixed(3), Fixed(0)));
    EXPECT_EQ(*bubble->GetPosition(), FixedVector(Fixed(2), Fixed(0)))
        << "the destroyed bubble keeps its place";
    EXPECT_EQ(bubble->GetDurability(), -1);

    // The next frame it dies: no box, so bullets pass through it.
    level->Update(Fixed(0.25));
    EXPECT_EQ(bubble->GetState()->GetId(), Bubble::Dying);
    EXPECT_EQ(bubble->GetCollisionBox(), nullptr);
    // A dying bubble is still an object of the level: it is there after the first half second and
    // gone after the second.
    const uint32_t objects = level->GetObjects().Count();
    level->Update(Fixed(0.5));
    EXPECT_EQ(level->GetObjects().Count(), objects);
    level->Update(Fixed(0.5));
    EXPECT_EQ(level->GetObjects().Count(), objects - 1) << "the dying animation has played";
}

TEST_F(BubbleInLevel, EnemyBulletsDoNotHurtIt) {
    auto level = MakePlayingLevel();
    Bubble* bubble = Launch(*level, u"B", FixedVector());
    Shoot(*bubble, u"Bad", FixedVector(Fixed(5), Fixed(5)));
    // The hit takes nothing from the durability, but the bubble still moves to the place given
    // with it.
    EXPECT_EQ(bubble->GetDurability(), 3);
    EXPECT_EQ(*bubble->GetPosition(), FixedVector(Fixed(5), Fixed(5)));
    EXPECT_TRUE(All<FlyScore>(*level).empty());
}

}  // namespace
}  // namespace vendrask
