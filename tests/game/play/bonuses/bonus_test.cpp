/*
 * Takes bonuses through their life, from the XML element that describes them to their removal from
 * a level. Loading fills in the data, joining a level (or SetLevel with null) brings the bonus to
 * life with its node and collision box, and from then on its position against the monster field
 * decides whether it lives. Touching the heroes ends it: the effect goes out to the level's
 * objects or to the heroes, and an explosion may be cloned from the creature registry. Objects
 * passed to AddObject are released first, as the level then owns them.
 */
#include "game/play/bonuses/bonus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/play/bonuses/bonus_bomb.h"
#include "game/play/bonuses/bonus_bullet.h"
#include "game/play/bonuses/bonus_life.h"
#include "game/play/bonuses/bonus_score.h"
#include "game/play/bonuses/bonus_time.h"
#include "game/play/bonuses/bonus_weapon.h"
#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_info.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/time_scale_message.h"
#include "game/shell/data/constants.h"
#include "tests/game/play/heroes_data.h"
#include "tests/game/play/level_fixture.h"
#include "tests/game/play/probe_object.h"
#include "tests/support/xml_text.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::FixedVector;

// The box lies 1 and 2 off the bonus's position and measures 10 by 20.
const char kShared[] = R"(CollisionPosX="1" CollisionPosY="2" CollisionSizeX="10" CollisionSizeY="20")";
// Pop has to match a prototype in the registry that the fixture builds, or the pick-up would have
// no explosion to clone.
const char kElements[] =
    "<Scene>bonus/bonus.scene</Scene><Life>bonus/life.anim</Life><ExplosionOnActivate>Pop</"
    "ExplosionOnActivate>";

class BonusTest : public testing::LevelFixture {
protected:
    BonusTest() {
        // The bonus takes the node called bonus as its look, and the life animation moves the
        // child glow. Both names must agree with the files that refer to them.
        data_.Write("bonus/bonus.scene", R"(<Scene><Node Name="bonus"><Node Name="glow"/></Node></Scene>)");
        data_.Write("bonus/life.anim", testing::LinearAnimation("glow", "Xpos", "2"));
        // The field runs from -100 to 100 in x and from -50 to 50 in y; the positions in the tests
        // are chosen around these edges.
        data_.Write("constants.xml",
                    "<C><MonstersXmin>-100</MonstersXmin><MonstersXmax>100</MonstersXmax>"
                    "<MonstersYmin>-50</MonstersYmin><MonstersYmax>50</MonstersYmax></C>");
        field_ = std::make_unique<Constants>(u"constants.xml");
        // A prototype for the pick-up's explosion: any kind will do.
        data_.Write("house_creature.xml", "<House><Pop><BonusTime/></Pop></House>");
        house_ = std::make_unique<CreatureHouse>(u"house_creature.xml");
    }

    // Builds a bonus of the given kind from one element. The parsed document ends with this call,
    // so the tests rely on Load keeping nothing that points into it.
    template <class Kind>
    static std::unique_ptr<Kind> Loaded(const std::string& xml) {
        auto document = test_support::ParseXml(xml);
        auto bonus = std::make_unique<Kind>();
        // An EXPECT, because the fatal ASSERT forms only work in functions that return void.
        EXPECT_TRUE(bonus->Load(document->GetRoot()));
        return bonus;
    }

    static void Place(Bonus& bonus, double x, double y) {
        const FixedVector at{Fixed(x), Fixed(y)};
        bonus.SetPosition(&at);
    }

    std::unique_ptr<Constants> field_;
    std::unique_ptr<CreatureHouse> house_;
};

TEST_F(BonusTest, EachKindReadsItsOwnKeysBesideTheSharedOnes) {
    auto time = Loaded<BonusTime>(std::string("<BonusTime Koef=\"0.5\" Time=\"4\" ") + kShared + ">" +
                                  kElements + "</BonusTime>");
    EXPECT_EQ(time->GetKoef(), Fixed(0.5));
    EXPECT_EQ(time->GetTime(), Fixed(4));
    // Weapon and bullet come without the shared keys and elements, and still have to load.
    auto weapon = Loaded<BonusWeapon>(R"(<BonusWeapon Type="Weapon_Automatic" Time="10"/>)");
    EXPECT_TRUE(weapon->GetType() == u"Weapon_Automatic");
    EXPECT_EQ(weapon->GetTime(), Fixed(10));
    auto bullet = Loaded<BonusBullet>(R"(<BonusBullet Type="Bullet_Rocket" Time="2.5"/>)");
    EXPECT_TRUE(bullet->GetType() == u"Bullet_Rocket");
    EXPECT_EQ(bullet->GetTime(), Fixed(2.5));

    // A level-file element overrides only what it names; a clone keeps it all.
    auto override = test_support::ParseXml(R"(<BonusTime CollisionSizeX="30" Time="6"/>)");
    // A second Load on the same object: Time goes from 4 to 6 and the box width from 10 to 30,
    // while Koef 0.5, the offset and the height of 20 stay. The clone is taken afterwards and must
    // show this mixture.
    ASSERT_TRUE(time->Load(override->GetRoot()));
    std::unique_ptr<GameObject> clone(time->Clone());
    auto* copy = static_cast<BonusTime*>(clone.get());
    EXPECT_EQ(copy->GetKoef(), Fixed(0.5));
    EXPECT_EQ(copy->GetTime(), Fixed(6));
    // A clone carries the data but no node; that comes with SetLevel, and so does the collision
    // box read below.
    EXPECT_EQ(copy->GetNode(), nullptr);
    copy->SetLevel(nullptr);
    EXPECT_EQ(*copy->GetCollisionBox(), torvane::FrameRect(Fixed(1), Fixed(2), Fixed(30), Fixed(20)));
}

// Only a formation counts its bonuses: a bonus that nothing carries counts
// for nothing.
TEST_F(BonusTest, CountsAsABonusWhoseNumberItsFormationTells) {
    BonusTime bonus;
    CountQueryMessage query;
    // Preset to 7 so that the 0 below must have been written by the bonus and is not just the
    // initial value.
    query.count = 7;
    EXPECT_TRUE(query.DeliverTo(&bonus));
    EXPECT_EQ(query.kind, CountQueryMessage::KindBonus);
    EXPECT_EQ(query.count, 0);
    testing::ProbeObject formation;
    bonus.SetOwner(&formation);
    CountQueryMessage spawned;
    EXPECT_TRUE(spawned.DeliverTo(&bonus));
    EXPECT_EQ(spawned.kind, CountQueryMessage::KindBonus);
    EXPECT_EQ(spawned.count, 0);
    // The formation is declared after the bonus and so destroyed before it; clearing the owner
    // keeps the bonus from pointing at an object that is gone.
    bonus.SetOwner(nullptr);
}

TEST_F(BonusTest, LivesOutsideTheFieldUntilItHasBeenInside) {
    auto bonus = Loaded<BonusTime>(std::string("<BonusTime ") + kShared + ">" + kElements + "</BonusTime>");
    EXPECT_FALSE(bonus->IsAlive());
    EXPECT_EQ(bonus->GetCollisionBox(), nullptr);
    // 50 beyond the left edge. Bonuses may start out there and drift in, so being outside does not
    // count against one that has not entered yet.
    Place(*bonus, -150, 0);
    bonus->SetLevel(nullptr);
    ASSERT_NE(bonus->GetNode(), nullptr);
    EXPECT_TRUE(bonus->IsAlive());
    bonus->Update(Fixed(0.1));
    EXPECT_FALSE(bonus->HasEntered());
    // The field's edge counts as inside.
    Place(*bonus, -100, 50);
    bonus->Update(Fixed(0.1));
    EXPECT_TRUE(bonus->HasEntered());
    EXPECT_EQ(bonus->GetNode()->GetX(), Fixed(-100));
    // Half a unit past the edge is enough once the bonus has been inside, and no Update is needed:
    // IsAlive and the collision box respond to the new position at once.
    Place(*bonus, -100.5, 0);
    EXPECT_FALSE(bonus->IsAlive());
    EXPECT_EQ(bonus->GetCollisionBox(), nullptr);
}

TEST_F(BonusTest, OtherObjectsAreCrossedAndTheHeroesPickItUpOnce) {
    auto level = MakePlayingLevel();
    auto* probe = new testing::ProbeObject();
    level->AddObject(probe);
    auto* bonus = Loaded<BonusWeapon>(std::string(R"(<BonusWeapon Type="Weapon_Automatic" Time="10">)") +
                                      kElements + "</BonusWeapon>")
                      .release();
    level->AddObject(bonus);
    testing::ProbeObject other;
    const FixedVector to{Fixed(5), Fixed(6)};
    // Meeting another object does not stop the bonus: it moves on to the given point, its node
    // along with it, and stays alive.
    bonus->OnCollideMonster(&other, &to);
    EXPECT_EQ(*bonus->GetPosition(), to);
    EXPECT_EQ(bonus->GetNode()->GetY(), Fixed(6));
    EXPECT_TRUE(bonus->IsAlive());
    // Taken before the pick-up. The dead bonus stays in the list until the level updates, so the
    // count can only grow by the explosion.
    const uint32_t before = level->GetObjects().Count();
    bonus->OnCollideHeroes(&other, &to);
    // The second touch in the same frame must do nothing: the probe hears of one weapon and the
    // level gains one explosion, not two.
    bonus->OnCollideHeroes(&other, &to);
    EXPECT_FALSE(bonus->IsAlive());
    ASSERT_EQ(probe->kinds.size(), 1u);
    EXPECT_TRUE(probe->kinds[0].first == u"Weapon_Automatic");
    EXPECT_EQ(probe->kinds[0].second, Fixed(10));
    // The explosion stands where the bonus was picked up.
    ASSERT_EQ(level->GetObjects().Count(), before + 1);
    // New objects join at the end of the list, so the last one is the explosion.
    GameObject* explosion = *--level->GetObjects().End();
    EXPECT_EQ(*explosion->GetPosition(), to);
}

// One bonus names None as its explosion and the other has no such element; neither may keep the
// effect from reaching the probe. The two kinds of message end up in different lists there.
TEST_F(BonusTest, PickUpBroadcastsItsEffectEvenWithoutAnExplosion) {
    auto level = MakePlayingLevel();
    auto* probe = new testing::ProbeObject();
    level->AddObject(probe);
    auto* slow =
        Loaded<BonusTime>(
            R"(<BonusTime Koef="0.5" Time="3"><ExplosionOnActivate>None</ExplosionOnActivate></BonusTime>)")
            .release();
    auto* bullet = Loaded<BonusBullet>(R"(<BonusBullet Type="Bullet_Rocket" Time="2"/>)").release();
    level->AddObject(slow);
    level->AddObject(bullet);
    slow->OnCollideHeroes(probe, probe->GetPosition());
    bullet->OnCollideHeroes(probe, probe->GetPosition());
    EXPECT_EQ(std::count(probe->slots.begin(), probe->slots.end(), 4), 1);
    ASSERT_EQ(probe->kinds.size(), 1u);
    EXPECT_TRUE(probe->kinds[0].first == u"Bullet_Rocket");
}

TEST_F(BonusTest, RemovalCountsCollectedOnlyWhenPickedUp) {
    // Declared before the level that is given its address, and so destroyed after it.
    GameInfo info(u"no_display.xml");
    data_.Write("level.xml", "<Level Environment=\"env.xml\" InitialTime=\"Day\"/>");
    Level level(u"level.xml", nullptr, &info, nullptr);
    auto* keeper = new testing::ProbeObject();
    keeper->count = 1;
    level.AddObject(keeper);
    PlayOn(level);
    // Their formation, which counted them.
    auto* carrier = new testing::ProbeObject();
    carrier->count = 2;
    carrier->count_kind = CountQueryMessage::KindBonus;
    level.AddObject(carrier);
    auto* taken = Loaded<BonusTime>(std::string("<BonusTime>") + kElements + "</BonusTime>").release();
    auto* missed = Loaded<BonusTime>(std::string("<BonusTime>") + kElements + "</BonusTime>").release();
    // The carrier answers for two bonuses, so both need it as owner to be counted when they go.
    taken->SetOwner(carrier);
    missed->SetOwner(carrier);
    level.AddObject(taken);
    level.AddObject(missed);
    EXPECT_EQ(level.GetBonusesLeft(), 2);
    torvane::Node* node = taken->GetNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetParent(), level.GetObjectLayer());
    const int32_t shown = info.GetLeft();
    taken->OnCollideHeroes(keeper, keeper->GetPosition());
    // The level's update is what removes the dead bonus and settles the books, so the counts are
    // read only after it.
    level.Update(Fixed(0.1));
    EXPECT_EQ(level.GetBonusesCollected(), 1) << "picked up";
    // Makes sure that the bonus has been inside the field; otherwise it would live on at x 500
    // instead of being removed.
    missed->Update(Fixed(0.1));
    Place(*missed, 500, 0);
    level.Update(Fixed(0.1));
    EXPECT_EQ(level.GetBonusesCollected(), 1) << "gone out of the field";
    // Both went; the pick-up's explosion, a bonus in these data that nothing
    // carries, is left and counts for nothing.
    EXPECT_EQ(level.GetBonusesLeft(), 0);
    // Both removals lower the display, collected or not: two bonuses gone, two less shown.
    EXPECT_EQ(info.GetLeft(), shown - 2);
    // The keeper, the carrier and the explosion.
    EXPECT_EQ(level.GetObjects().Count(), 3u);
}

TEST_F(BonusTest, LifeAnimationStartsSomewhereWithinItsLength) {
    auto bonus = Loaded<BonusTime>(std::string("<BonusTime>") + kElements + "</BonusTime>");
    bonus->SetLevel(nullptr);
    ASSERT_NE(bonus->GetLifeAnimation(), nullptr);
    // The starting point may lie anywhere in the animation, so only the range is checked, from 0
    // to its length of 2, both ends included.
    EXPECT_GE(bonus->GetLifeAnimation()->GetTime(), Fixed());
    EXPECT_LE(bonus->GetLifeAnimation()->GetTime(), Fixed(2));
}

TEST_F(BonusTest, SceneWithoutItsNodeLeavesABonusWithoutALook) {
    data_.Write("bare.scene", R"(<Scene><Node Name="other"/></Scene>)");
    auto level = MakePlayingLevel();
    auto* bonus =
        Loaded<BonusTime>("<BonusTime><Scene>bare.scene</Scene><Life>bonus/life.anim</Life></BonusTime>")
            .release();
    level->AddObject(bonus);
    EXPECT_EQ(bonus->GetNode(), nullptr);
    // The update has to cope with having no node to move and nothing for the life animation to act
    // on.
    level->Update(Fixed(0.1));
    EXPECT_TRUE(bonus->IsAlive());
}

TEST_F(BonusTest, LifeBombAndScoreActOnTheLevelsHeroes) {
    testing::WriteHeroesData(data_);
    // Declared before the level, which holds a pointer to the heroes and so has to go first.
    Heroes heroes(u"heroes.xml");
    Level level(u"level.xml", &heroes, nullptr, nullptr);
    heroes.ChangeState(Heroes::IntroState);
    heroes.ChangeState(Heroes::PlayState);
    DamageMessage hurt(5);
    // Comes after the change to PlayState and takes five of the ten lives, leaving room to see
    // both a plain gain and one that meets the upper limit.
    heroes.OnDamage(&hurt);

    auto* life = Loaded<BonusLife>(R"(<BonusLife Life="3"/>)").release();
    auto* full = Loaded<BonusLife>(R"(<BonusLife Life="30"/>)").release();
    auto* bomb = Loaded<BonusBomb>("<BonusBomb/>").release();
    auto* score = Loaded<BonusScore>(R"(<BonusScore Score="250"/>)").release();
    // The lowest life has no negative twin: it is the largest damage.
    auto* lowest = Loaded<BonusLife>(R"(<BonusLife Life="-2147483648"/>)").release();
    EXPECT_EQ(life->GetLife(), 3);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (Bonus* bonus : {static_cast<Bonus*>(life), static_cast<Bonus*>(full), static_cast<Bonus*>(bomb),
                         static_cast<Bonus*>(score), static_cast<Bonus*>(lowest)})
        level.AddObject(bonus);
    // Each row holds the totals after its step, not the change, so the order matters: 5 + 3 gives
    // 8, 8 + 30 stops at 10, then come one bomb and 250 points. The deadly bonus is last because
    // it takes the life to 0.
    const struct {
        Bonus* bonus;
        int32_t life, bombs, score;
    } steps[] = {{life, 8, 0, 0}, {full, 10, 0, 0}, {bomb, 10, 1, 0}, {score, 10, 1, 250}, {lowest, 0, 1, 250}};
    for (const auto& step : steps) {
        step.bonus->OnCollideHeroes(&heroes, heroes.GetPosition());
        EXPECT_EQ(heroes.GetLife(), step.life);
        EXPECT_EQ(heroes.GetBombs(), step.bombs);
        EXPECT_EQ(heroes.GetScore(), step.score);
    }
}

}  // namespace
}  // namespace vendrask
