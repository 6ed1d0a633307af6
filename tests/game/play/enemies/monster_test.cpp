/*
 * Plays monsters in a real level and checks how they get hurt, die, enter and leave the field, and
 * fire. The fixture writes small scenes and animations, registers prototypes that refer to them by
 * name, and then builds the level. Tests add clones of those prototypes, call the collision and
 * message handlers directly, and look at the outcome in the monster, in the scene nodes and in the
 * objects that appeared in the level. Time moves only through the Update calls a test makes, so
 * the results can be traced frame by frame.
 */
#include "game/play/enemies/monster.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/random.h"
#include "game/play/enemies/explosion.h"
#include "game/play/enemies/fly_score.h"
#include "game/play/enemies/monster_fire.h"
#include "game/play/objects/collect_monsters_message.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/damage_message.h"
#include "game/play/weapons/bullet.h"
#include "tests/game/play/creature_fixture.h"

namespace vendrask {
namespace {

using testing::D;
using torvane::Fixed;
using torvane::FixedVector;

class MonsterTest : public testing::CreatureFixture {
protected:
    // The order matters: the scenes and animations come first, then the prototypes that name them,
    // and the level last. Grunt has 3 life, so Good's damage of 1 kills it on the third hit and
    // Strong's 5 at once. Gunner and Blank differ in their scene: only Gunner's has fire_position
    // nodes.
    MonsterTest() {
        data_.Copy(torvane::testing::TestFontPath, "font.ttf");
        data_.Write("monster.scene", R"(<Scene><Node Name="monster">
            <Node Name="fire_position_0"/><Node Name="fire_position_1" Visibility="false"/></Node></Scene>)");
        data_.Write("plain.scene", R"(<Scene><Node Name="monster"/></Scene>)");
        data_.Write("progress.anim", testing::Ramp("", "Depth", 1.0));
        data_.Write("life.anim", testing::Ramp("", "Rotation", 0.5));
        // The second point shows half way through the volley.
        data_.Write("fire.anim",
                    R"(<anim><bool><PrimitiveAnimation Target="fire_position_1" Param="Visibility">
            <Envelope><Keys><Key Time="0" Value="false"/><Key Time="0.4" Value="true"/><Key Time="1" Value="true"/>
            </Keys></Envelope></PrimitiveAnimation></bool></anim>)");
        data_.Write("score.scene", R"(<Scene><Text Name="fly_score"><Font>font.ttf</Font>
            <Text Name="fly_score_shadow"><Font>font.ttf</Font></Text></Text></Scene>)");
        data_.Write("boom.scene", R"(<Scene><Node Name="explosion"/></Scene>)");
        data_.Write("second.anim", testing::Ramp("explosion", "Depth", 1.0));
        House(R"(
            <Grunt><Monster Durability="3" Score="150" Damage="7" CollisionSizeX="20" CollisionSizeY="20">
                <Scene>monster.scene</Scene><Progress>progress.anim</Progress><Life>life.anim</Life>
                <ExplosionOnDie>Boom</ExplosionOnDie><ExplosionOnDamage>Spark</ExplosionOnDamage>
                <FlyScore>Score</FlyScore></Monster></Grunt>
            <Gunner><MonsterFire FireTime="1" CollisionSizeX="20" CollisionSizeY="20"><Scene>monster.scene</Scene>
                <Life>life.anim</Life><Fire>fire.anim</Fire><BulletType>Bad</BulletType></MonsterFire></Gunner>
            <Blank><MonsterFire FireTime="1"><Scene>plain.scene</Scene><Life>life.anim</Life><Fire>fire.anim</Fire>
                <BulletType>Bad</BulletType></MonsterFire></Blank>
            <Score><FlyScore><Scene>score.scene</Scene><Life>second.anim</Life><Path><right/></Path></FlyScore></Score>
            <Boom><Explosion><Scene>boom.scene</Scene><Life>second.anim</Life></Explosion></Boom>
            <Spark><Explosion><Scene>boom.scene</Scene><Life>second.anim</Life></Explosion></Spark>
            <Good><Bullet Owner="Good" Damage="1"><Path><right/></Path></Bullet></Good>
            <Strong><Bullet Owner="Good" Damage="5"><Path><right/></Path></Bullet></Strong>
            <Bad><Bullet Owner="Bad" Damage="1"><Path><left/></Path></Bullet></Bad>)");
        MakeLevel();
    }

    // Reads the value off the node in the level's object layer, so it shows that an animation
    // really reached the scene. The search goes by name and each Grunt brings a node called
    // "monster", so use it with a single monster in the level.
    double Shown(const char16_t* node, const char16_t* key) const {
        Fixed value;
        level_->GetObjectLayer()->FindByName(node, true)->GetFixed(key, value);
        return D(value);
    }

    // The update by zero time lets the monster notice that it is inside the field without moving
    // its animations on. Until it has entered, it takes no damage.
    Monster* Grunt(FixedVector at) {
        auto* grunt = static_cast<Monster*>(Add(u"Grunt", at));
        grunt->Update(Fixed());
        return grunt;
    }
};

TEST_F(MonsterTest, EachHitShowsTheDamageAndTheLastOneRewards) {
    Monster* grunt = Grunt({Fixed(100), Fixed(20)});
    auto* bullet = static_cast<Bullet*>(Add(u"Good", {Fixed(110), Fixed(40)}));
    const FixedVector at(Fixed(100), Fixed(30));
    // This is the monster's half of a collision and does not use up the bullet, so the same bullet
    // can strike three times.
    grunt->OnCollideBullet(bullet, &at);
    // The progress animation follows the share of life lost: 1 of 3 gives 33.3, and the second hit
    // gives 66.7.
    EXPECT_NEAR(Shown(u"monster", u"Depth"), 100.0 / 3, 0.01);
    EXPECT_EQ(*grunt->GetPosition(), at);  // a monster that survives takes the place
    ASSERT_EQ(All<Explosion>().size(), 1u);
    // The spark sits midway between the bullet at (110, 40) and the monster's new place (100, 30),
    // which is (105, 35). Measured from the old place (100, 20) it would be (105, 30).
    EXPECT_EQ(*All<Explosion>()[0]->GetPosition(), FixedVector(Fixed(105), Fixed(35)));
    grunt->OnCollideBullet(bullet, &at);
    EXPECT_NEAR(Shown(u"monster", u"Depth"), 200.0 / 3, 0.01);
    EXPECT_TRUE(grunt->IsAlive());
    EXPECT_TRUE(All<FlyScore>().empty());

    grunt->OnCollideBullet(bullet, &at);
    EXPECT_FALSE(grunt->IsAlive());
    EXPECT_EQ(grunt->GetCollisionBox(), nullptr);
    ASSERT_EQ(All<FlyScore>().size(), 1u);
    EXPECT_EQ(*All<FlyScore>()[0]->GetPosition(), at);
    // The score has to reach the nested shadow text as well as the main one, or the two would show
    // different numbers.
    for (const char16_t* node : {u"fly_score", u"fly_score_shadow"}) {
        torvane::WString text;
        ASSERT_TRUE(level_->GetObjectLayer()->FindByName(node, true)->GetString(u"String", text));
        EXPECT_EQ(text, torvane::WString(u"150"));
    }
    EXPECT_EQ(All<Explosion>().size(), 3u);  // two sparks and the one it died in
}

TEST_F(MonsterTest, DamageAboveLifeDestroysAtOnce) {
    Monster* grunt = Grunt({Fixed(100), Fixed(0)});
    auto* strong = static_cast<Bullet*>(Add(u"Strong"));
    grunt->OnCollideBullet(strong, grunt->GetPosition());
    EXPECT_FALSE(grunt->IsAlive());
    // Life is not held at zero: 3 - 5 leaves -2, so a check for death has to accept negative
    // values.
    EXPECT_EQ(grunt->GetLife(), -2);
}

TEST_F(MonsterTest, EntersTheFieldEdgesIncludedAndIsGoneOnceItLeaves) {
    // The field ends at x = 450, so 451 is just outside. Being outside is fatal only to a monster
    // that has already entered.
    Monster* grunt = Grunt({Fixed(451), Fixed(0)});
    EXPECT_FALSE(grunt->HasEntered());
    EXPECT_TRUE(grunt->IsAlive());  // still outside, not yet entered
    DamageMessage bomb(1000);
    EXPECT_FALSE(grunt->OnDamage(&bomb));  // cannot be hurt before it entered
    EXPECT_EQ(grunt->GetLife(), 3);

    const FixedVector edge(Fixed(450), Fixed(350));
    grunt->SetPosition(&edge);
    grunt->Update(Fixed(0.1));
    EXPECT_TRUE(grunt->HasEntered());
    EXPECT_TRUE(grunt->IsAlive());
    DamageMessage scratch(1);
    EXPECT_TRUE(grunt->OnDamage(&scratch));
    EXPECT_EQ(grunt->GetLife(), 2);

    // One raw unit above 350 is the smallest possible step out of the field. SetPosition alone
    // ends the monster; no Update is needed.
    const FixedVector out(Fixed(450), Fixed::FromRaw(Fixed(350).raw + 1));
    grunt->SetPosition(&out);
    EXPECT_FALSE(grunt->IsAlive());
}

TEST_F(MonsterTest, OnlyHeroesBulletsHurtAndOnlyOnScreen) {
    // The screen is 800 wide: a box of 20 around x = 411 lies beyond it.
    Monster* off = Grunt({Fixed(411), Fixed(0)});
    // The right edge of the screen is at 400. The box around 409 covers 399 to 419 and still
    // shows, while the one around 411 starts at 401. Both lie within the field limit of 450, so
    // only the screen check tells them apart.
    Monster* on = Grunt({Fixed(409), Fixed(0)});
    auto* good = static_cast<Bullet*>(Add(u"Good"));
    auto* bad = static_cast<Bullet*>(Add(u"Bad"));
    const FixedVector to(Fixed(300), Fixed(0));

    off->OnCollideBullet(good, &to);
    EXPECT_EQ(off->GetLife(), 3);
    EXPECT_EQ(D(off->GetPosition()->x), 411);  // a move into the bullet does not happen
    // The bullet's half of the collision makes the same screen check. If the two halves disagreed,
    // a bullet could vanish without hurting anything.
    good->OnCollideMonster(off, &to);
    EXPECT_TRUE(good->IsAlive());  // and the bullet flies on

    on->OnCollideBullet(bad, &to);
    EXPECT_EQ(on->GetLife(), 3);
    // A bullet of the wrong owner does no harm, yet the monster still moves to the given place.
    EXPECT_EQ(*on->GetPosition(), to);
    good->OnCollideMonster(on, &to);
    EXPECT_FALSE(good->IsAlive());
}

TEST_F(MonsterTest, CountsAsAMonsterAndIsCollectedWhileAlive) {
    Monster* grunt = Grunt({Fixed(100), Fixed(0)});
    CountQueryMessage query;
    // A value other than KindMonster is set first, so the check below proves that the handler
    // writes the kind.
    query.kind = 5;
    EXPECT_TRUE(grunt->OnCountQuery(&query));
    EXPECT_EQ(query.kind, CountQueryMessage::KindMonster);
    EXPECT_EQ(query.count, 1);
    CollectMonstersMessage collect;
    EXPECT_TRUE(grunt->OnCollectMonsters(&collect));
    ASSERT_EQ(collect.monsters.size(), 1u);
    EXPECT_EQ(collect.monsters[0], grunt);
    DamageMessage kill(1000);
    grunt->OnDamage(&kill);
    EXPECT_FALSE(grunt->OnCollectMonsters(&collect));
    // The single entry is left from the first call; the dead monster adds nothing.
    EXPECT_EQ(collect.monsters.size(), 1u);
}

TEST_F(MonsterTest, FiringMonsterFiresEachPointWhenTheVolleyShowsIt) {
    auto* gunner = static_cast<MonsterFire*>(Add(u"Gunner", {Fixed(100), Fixed(0)}));
    int frames = 0;
    // The limit of 20 frames keeps the test from hanging if the volley never starts. The exact
    // frame is not fixed, because the life loop first plays to its end, so only the lower bound is
    // checked: 4 * 0.25 s = FireTime.
    while (!gunner->IsFiring() && frames < 20) {
        gunner->Update(Fixed(0.25));
        ++frames;
    }
    ASSERT_TRUE(gunner->IsFiring());
    EXPECT_GE(frames, 4);  // not before FireTime
    EXPECT_TRUE(All<Bullet>().empty());
    // The first point is visible from the start and fires on the first step. The second is shown
    // from 0.4 s on, so the step to 0.5 s is the first to find it. Neither fires twice, and the
    // fifth step ends the one-second volley.
    const size_t expected[] = {1, 2, 2, 2};  // the hidden point fires once it shows
    for (size_t count : expected) {
        gunner->Update(Fixed(0.25));
        EXPECT_EQ(All<Bullet>().size(), count);
    }
    gunner->Update(Fixed(0.25));
    EXPECT_FALSE(gunner->IsFiring());
    EXPECT_EQ(All<Bullet>().size(), 2u);
}

// The life loop's time runs on past its duration while it loops; before a
// volley it plays on to the end of the loop it is in, never back to the
// duration.
TEST_F(MonsterTest, FiringMonsterPlaysItsLifeLoopToItsEndBeforeEachVolley) {
    for (uint32_t seed : {1u, 2u, 3u}) {  // other start phases of the loop
        // The seed has to be set before Add, so that the new gunner draws its start phase from it.
        torvane::SeedRandom(seed);
        auto* gunner = static_cast<MonsterFire*>(Add(u"Gunner", {Fixed(100), Fixed(0)}));
        const torvane::Animation* life = gunner->GetLifeAnimation();
        ASSERT_NE(life, nullptr);
        int volleys = 0;
        for (int frame = 0; frame < 100 && volleys < 2; ++frame) {
            const Fixed before = life->GetTime();
            const bool was = gunner->IsFiring();
            gunner->Update(Fixed(0.1));
            // Lets through only the frame in which a volley begins.
            if (was || !gunner->IsFiring()) continue;
            ++volleys;
            EXPECT_GE(life->GetTime(), before) << seed << ": the loop never runs back";
            // A step of 0.1 has no exact binary value, so adding steps would hardly land on a
            // multiple of the duration; the time has to be set to the loop's end exactly.
            EXPECT_EQ(life->GetTime().raw % life->GetDuration().raw, 0) << seed << ": it ends a loop";
            // Zero would pass the remainder check too, so a loop reset to its start is ruled out
            // here.
            EXPECT_GT(life->GetTime(), Fixed()) << seed;
        }
        EXPECT_EQ(volleys, 2) << seed;
    }
}

TEST_F(MonsterTest, FiringMonsterWithoutPointsStillPlaysItsVolley) {
    auto* blank = static_cast<MonsterFire*>(Add(u"Blank", {Fixed(100), Fixed(0)}));
    int volleys = 0;
    bool was = false;
    for (int frame = 0; frame < 40; ++frame) {
        blank->Update(Fixed(0.25));
        // Counts the changes from not firing to firing, not the frames spent firing. Two of them
        // within the 40 * 0.25 = 10 s show that a volley without bullets also ends and lets the
        // next one start.
        if (blank->IsFiring() && !was) ++volleys;
        was = blank->IsFiring();
    }
    EXPECT_GE(volleys, 2);
    EXPECT_TRUE(All<Bullet>().empty());
}

}  // namespace
}  // namespace vendrask
