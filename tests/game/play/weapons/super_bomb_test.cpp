/*
 * Checks that a super bomb damages the collectable enemies and restarts the big shake on its first
 * update, then stays only while its life animation plays. The tests build a level, add probes and
 * a bomb cloned from a prototype parsed from XML, step the level with chosen frame times, and read
 * damage, shake time and object count. Those counts include one object that the level holds before
 * a test adds its own.
 */
#include "game/play/weapons/super_bomb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/play/level_fixture.h"
#include "tests/game/play/probe_object.h"
#include "tests/support/xml_text.h"

namespace vendrask {
namespace {

using torvane::Fixed;

class SuperBombTest : public testing::LevelFixture {
protected:
    SuperBombTest() {
        data_.Write("bomb/bomb.scene", R"(<Scene><Node Name="bomb"><Node Name="flash"/></Node></Scene>)");
        data_.Write("bomb/life.anim", testing::LinearAnimation("flash", "Xpos", "1"));
        data_.Write("bomb/none.anim", testing::LinearAnimation("flash", "Xpos", "0"));
    }

    // The prototype is gone when this returns, so the clone must not depend on it. Every test
    // hands the pointer to AddObject and none deletes it.
    static SuperBomb* Bomb(const std::string& life = "bomb/life.anim") {
        auto document =
            test_support::ParseXml("<SuperBomb Damage=\"25\"><Scene>bomb/bomb.scene</Scene><Life>" + life +
                                   "</Life><Other/></SuperBomb>");
        SuperBomb prototype;
        EXPECT_TRUE(prototype.Load(document->GetRoot()));
        return static_cast<SuperBomb*>(prototype.Clone());
    }

    // An enemy that answers the collect message, and one that does not.
    static testing::ProbeObject* Enemy(Level& level, bool collectable) {
        auto* probe = new testing::ProbeObject();
        probe->collectable = collectable;
        level.AddObject(probe);
        return probe;
    }
};

TEST_F(SuperBombTest, GoesOffOnceOnItsFirstUpdateAndLivesWhileItsAnimationPlays) {
    auto level = MakePlayingLevel();
    testing::ProbeObject* enemy = Enemy(*level, true);
    testing::ProbeObject* friendly = Enemy(*level, false);
    SuperBomb* bomb = Bomb();
    EXPECT_EQ(bomb->GetDamage(), 25);
    level->AddObject(bomb);
    ASSERT_NE(bomb->GetNode(), nullptr);
    EXPECT_EQ(bomb->GetNode()->GetParent(), level->GetObjectLayer());
    EXPECT_EQ(bomb->GetCollisionBox(), nullptr);
    // Puts the shake at its end, so that the zero read further down can only come from the bomb
    // restarting it.
    level->GetShakeBig()->SetProgress(Fixed(1));

    // A frame that takes no time still sets it off only once.
    level->Update(Fixed());
    level->Update(Fixed());
    EXPECT_EQ(enemy->damage, 25);
    EXPECT_EQ(friendly->damage, 0);
    EXPECT_EQ(level->GetShakeBig()->GetTime(), Fixed());
    level->Update(Fixed(0.5));
    EXPECT_TRUE(bomb->IsAlive());
    EXPECT_EQ(level->GetObjects().Count(), 4u);
    // The frame in which the animation ends is its last.
    level->Update(Fixed(0.5));
    // Four objects less the bomb. Its pointer must not be read from here on, since the level has
    // dropped it.
    EXPECT_EQ(level->GetObjects().Count(), 3u);
    EXPECT_EQ(enemy->damage, 25);
}

TEST_F(SuperBombTest, ShakesWithNothingToHit) {
    auto level = MakePlayingLevel();
    level->GetShakeBig()->SetProgress(Fixed(1));
    level->AddObject(Bomb());
    level->Update(Fixed(0.1));
    EXPECT_EQ(level->GetShakeBig()->GetTime(), Fixed(0.1));
}

// A life animation of zero length is over as soon as the bomb is added, so the level removes the
// bomb before it can do damage.
TEST_F(SuperBombTest, BombWithoutLengthIsDeletedWithoutGoingOff) {
    auto level = MakePlayingLevel();
    testing::ProbeObject* enemy = Enemy(*level, true);
    SuperBomb* bomb = Bomb("bomb/none.anim");
    level->AddObject(bomb);
    EXPECT_FALSE(bomb->IsAlive());
    level->Update(Fixed(0.1));
    EXPECT_EQ(enemy->damage, 0);
    EXPECT_EQ(level->GetObjects().Count(), 2u);
}

TEST_F(SuperBombTest, BombWhoseAnimationDoesNotLoadGoesOffUnseen) {
    auto level = MakePlayingLevel();
    testing::ProbeObject* enemy = Enemy(*level, true);
    SuperBomb* bomb = Bomb("bomb/missing.anim");
    level->AddObject(bomb);
    EXPECT_TRUE(bomb->IsAlive());
    level->Update(Fixed(0.1));
    EXPECT_EQ(enemy->damage, 25);
    EXPECT_EQ(level->GetObjects().Count(), 2u);
}

TEST_F(SuperBombTest, TwoBombsInSuccessiveFramesEachGoOff) {
    auto level = MakePlayingLevel();
    testing::ProbeObject* enemy = Enemy(*level, true);
    level->AddObject(Bomb());
    level->Update(Fixed(0.1));
    level->AddObject(Bomb());
    level->Update(Fixed(0.1));
    // 25 from each bomb. The first is still playing in the second frame and must not hit again, or
    // the sum would be 75.
    EXPECT_EQ(enemy->damage, 50);
}

}  // namespace
}  // namespace vendrask
