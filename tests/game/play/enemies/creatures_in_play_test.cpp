// Creatures meeting through the level's own moves while it plays.
#include <gtest/gtest.h>

#include "game/play/enemies/monster.h"
#include "game/play/weapons/bullet.h"
#include "tests/game/play/creature_fixture.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::FixedVector;

// The fixture hands over a level already in play: two frames have passed and a formation due after
// 1000 seconds is waiting. Tests place creatures by hand and let the level's own Update move them
// and find who meets whom.
class CreaturesInPlay : public testing::CreatureFixture {
protected:
    CreaturesInPlay() {
        House(R"(
            <Grunt><Monster Durability="1" Score="10" CollisionSizeX="20" CollisionSizeY="20"/></Grunt>
            <Good><Bullet Owner="Good" Damage="1" CollisionSizeX="4" CollisionSizeY="4"><Path><right/></Path>
                </Bullet></Good>
            <Bad><Bullet Owner="Bad" Damage="1" CollisionSizeX="4" CollisionSizeY="4"><Path><left/></Path>
                </Bullet></Bad>
            <Later><FormationLine Start="1000" Count="5"><Creature><Grunt/></Creature><Path><right/></Path>
                </FormationLine></Later>)");
        MakeLevel();
        // A formation far in the future keeps monsters left, so play goes on.
        Add(u"Later");
        level_->Update(Fixed(0.1));
        level_->Update(Fixed(0.1));
    }
};

TEST_F(CreaturesInPlay, HeroesBulletFlyingIntoAMonsterKillsBothAndCountsAHit) {
    ASSERT_TRUE(level_->IsPlaying());
    auto* grunt = static_cast<Monster*>(Add(u"Grunt", {Fixed(100), Fixed(0)}));
    auto* bullet = static_cast<Bullet*>(Add(u"Good", {Fixed(85), Fixed(0)}));
    // At 10 units a second the bullet goes from 85 to 87.5. Its box, 2 to each side, ends at 89.5,
    // just short of the monster's edge at 90.
    level_->Update(Fixed(0.25));
    EXPECT_TRUE(grunt->IsAlive());
    EXPECT_TRUE(bullet->IsAlive());
    level_->Update(Fixed(0.25));  // the bullet's box reaches the monster's
    // The level drops both dead objects within that Update, so the checks turn to its counters and
    // leave the two pointers alone.
    EXPECT_EQ(level_->GetMonstersKilled(), 1);
    EXPECT_EQ(level_->GetHeroBulletsHit(), 1);
    EXPECT_EQ(level_->GetHeroBulletsMissed(), 0);
    EXPECT_EQ(level_->GetObjects().Count(), 1u);  // the formation alone
}

TEST_F(CreaturesInPlay, EnemyBulletPassesAMonsterAndAHeroesBulletThatLeavesCountsAMiss) {
    auto* grunt = static_cast<Monster*>(Add(u"Grunt", {Fixed(100), Fixed(0)}));
    auto* bad = static_cast<Bullet*>(Add(u"Bad", {Fixed(112), Fixed(0)}));
    // One step of 2.5 units takes it to 500.5, far enough out to count as a miss.
    Add(u"Good", {Fixed(498), Fixed(300)});
    level_->Update(Fixed(0.25));
    // Its box now spans 107.5 to 111.5 and overlaps the monster's, which ends at 110, so it is the
    // owner that spares both.
    EXPECT_TRUE(bad->IsAlive());
    EXPECT_EQ(grunt->GetLife(), 1);
    EXPECT_EQ(bad->GetPosition()->x, Fixed(109.5));
    EXPECT_EQ(level_->GetHeroBulletsMissed(), 1);
    EXPECT_EQ(level_->GetHeroBulletsHit(), 0);
}

}  // namespace
}  // namespace vendrask
