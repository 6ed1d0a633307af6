// The end of play as the data decides it: every monster counts exactly once,
// whatever brings it into the level, and every bonus that a formation
// carries; a level is won exactly when the last of them goes. A bonus that
// nothing carries counts for nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/play/bonuses/bonus.h"
#include "game/play/enemies/boss.h"
#include "game/play/enemies/machine.h"
#include "game/play/enemies/monster.h"
#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_info.h"
#include "game/play/level/column_zone.h"
#include "game/play/level/level.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/damage_message.h"
#include "game/play/weapons/bullet.h"
#include "game/play/weapons/weapon.h"
#include "game/play/weapons/weapon_table.h"
#include "tests/game/play/enemies/enemy_level.h"
#include "tests/game/play/game_info_data.h"
#include "tests/game/play/heroes_data.h"

namespace vendrask {
namespace {

using torvane::Fixed;

// Prototypes: a monster "M", a score bonus "B", a ground machine "G" that
// stands at its birth point, and formations of them that drift slowly up the
// field; "NoPath" has a creature but no path, "StillM" and "StillB" a path
// without a speed. The boss "X" (durability 1000)
// changes step below 600 and has a last step with a threshold of 300; it
// releases one "M" ("XF": a line of two "M") at each change of step and once
// below the last step's threshold.
constexpr const char* kPrototypes = R"(
  <M><Monster Durability="1"/></M>
  <B><BonusScore Score="1"/></B>
  <G><MachineGround Durability="1"><PosY>-300</PosY></MachineGround></G>
  <LineM><FormationLine Count="3"><Creature><M/></Creature><Path><drift/></Path></FormationLine></LineM>
  <WedgeM><FormationWedge DeltaX="10" DeltaY="10"><Creature><M/></Creature><Path><drift/></Path></FormationWedge></WedgeM>
  <LineB><FormationLine Count="2"><Creature><B/></Creature><Path><drift/></Path></FormationLine></LineB>
  <LineG><FormationLine Count="3"><Creature><G/></Creature><Path><drift/></Path></FormationLine></LineG>
  <NoPath><FormationLine Count="3"><Creature><M/></Creature></FormationLine></NoPath>
  <StillM><FormationLine Count="3"><Creature><M/></Creature><Path><still/></Path></FormationLine></StillM>
  <StillB><FormationLine Count="2"><Creature><B/></Creature><Path><still/></Path></FormationLine></StillB>
  <X><Boss Durability="1000">
    <Step Durability="600" Speed="400"><Point Xpos="400" Ypos="300"/></Step>
    <Step Durability="300" Speed="400"><Point Xpos="300" Ypos="300"/></Step>
    <Creature><M/></Creature></Boss></X>
  <XF><Boss Durability="1000">
    <Step Durability="600" Speed="400"><Point Xpos="400" Ypos="300"/></Step>
    <Step Speed="400"><Point Xpos="300" Ypos="300"/></Step>
    <Creature><LineM Count="2"/></Creature></Boss></XF>
  <LineX><FormationLine Count="2"><Creature><X/></Creature><Path><still/></Path></FormationLine></LineX>
  <Bullet_Ball><Bullet Owner="Good" Damage="1"><Path><still/></Path></Bullet></Bullet_Ball>
  <LineBad><FormationLine Count="3"><Creature><Bad Damage="5"/></Creature><Path><drift/></Path></FormationLine></LineBad>
  <Bub><Bubble Durability="1"><Path><drift/></Path></Bubble></Bub>
  <LineBub><FormationLine Count="3"><Creature><Bub/></Creature><Path><drift/></Path></FormationLine></LineBub>
)";

class LevelCount : public testing::EnemyLevel {
protected:
    LevelCount() { UseCreatures(kPrototypes); }

    std::unique_ptr<Level> LoadLevel(const std::string& objects, Heroes* heroes = nullptr,
                                     GameInfo* info = nullptr) {
        data_.Write("level.xml",
                    "<Level Environment=\"env.xml\" InitialTime=\"Day\">" + objects + "</Level>");
        return std::make_unique<Level>(u"level.xml", heroes, info, nullptr);
    }

    // What counts for the end of play: a bonus only while its formation
    // carries it.
    static bool Countable(GameObject* object) {
        if (auto* bonus = dynamic_cast<Bonus*>(object)) return bonus->GetOwner() != nullptr;
        return dynamic_cast<Monster*>(object) != nullptr || dynamic_cast<Machine*>(object) != nullptr ||
               dynamic_cast<Boss*>(object) != nullptr;
    }
    static std::set<uint64_t> Countables(const Level& level) {
        std::set<uint64_t> serials;
        for (GameObject* object : level.GetObjects()) {
            if (object != nullptr && Countable(object)) serials.insert(object->GetSerial());
        }
        return serials;
    }
    // For a bonus, its formation's move onto the level's heroes, which picks
    // it up; a damage message for the others. False when the object refuses
    // it (a boss that walks in or changes step).
    static bool Strike(Level& level, GameObject* object, int32_t damage) {
        if (!object->IsAlive()) return false;
        if (dynamic_cast<Bonus*>(object) != nullptr) {
            const torvane::FixedVector at = *level.GetHeroes()->GetPosition();
            level.MoveObject(object, &at);
            return !object->IsAlive();
        }
        DamageMessage message(damage);
        return object->OnDamage(&message);
    }
    // One strike at the first object (the last, backwards) that takes it.
    static void StrikeOne(Level& level, bool backwards, int32_t damage) {
        std::vector<GameObject*> order;
        for (GameObject* object : level.GetObjects()) {
            if (object != nullptr && Countable(object)) order.push_back(object);
        }
        if (backwards) order.assign(order.rbegin(), order.rend());
        for (GameObject* object : order) {
            if (Strike(level, object, damage)) return;
        }
    }
    template <class Kind>
    static int Count(const Level& level) {
        int count = 0;
        for (GameObject* object : level.GetObjects()) count += dynamic_cast<Kind*>(object) != nullptr ? 1 : 0;
        return count;
    }
    static int HeroesShots(const Level& level) {
        int count = 0;
        for (GameObject* object : level.GetObjects()) {
            auto* shot = dynamic_cast<Bullet*>(object);
            count += shot != nullptr && shot->GetOwner() == Bullet::OwnerHeroes ? 1 : 0;
        }
        return count;
    }
    // Heroes' shots that stay where they are put, spread over the top of the
    // field away from everything else, added as the weapon adds them.
    static void AddLingeringShots(Level& level, int count) {
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<GameObject> shot = CreateCreature(u"Bullet_Ball");
            ASSERT_NE(shot, nullptr);
            const torvane::FixedVector at(Fixed(-550 + (i % 110) * 10), Fixed(300 + (i / 110) * 10));
            shot->SetPosition(&at);
            ASSERT_TRUE(level.AddObject(shot.release())) << i;
        }
    }

    // Heroes from their data, with their weapons: they live, steer and fire.
    bool heroes_data_ = (testing::WriteHeroesData(data_), true);
    WeaponTable weapons_{u"house_weapon.xml"};
    Heroes heroes_{u"heroes.xml"};
};

TEST_F(LevelCount, ALevelIsWonOnTheFrameAfterItsLastMonsterOrBonusGoesAndNotBefore) {
    const struct {
        const char* objects;
        int gone;  // monsters, bonuses, machines and bosses that go, released ones included
        bool backwards;
        int32_t damage = 1000000;
    } cases[] = {
        {"<M/>", 1, false},
        // A bonus that nothing carries stands where it is, counted for nothing.
        {"<B/>", 0, false},
        {"<M/><B/><M/>", 2, true},
        {"<LineM/><B/>", 3, false},
        {"<LineB/>", 2, false},
        {"<LineB/><LineM Count=\"1\"/>", 3, true},
        // A wedge's even count loses one; below 1 it spawns nothing, not even its tip.
        {"<WedgeM Count=\"4\"/>", 3, false},
        {"<WedgeM/><LineM Count=\"2\"/>", 2, false},
        {"<WedgeM Count=\"-2\"/><M/>", 1, true},
        {"<LineM Count=\"-3\"/><LineM Count=\"1\"/>", 1, false},
        // A formation without a path spawns nothing and counts nothing.
        {"<NoPath/><LineM Count=\"1\"/>", 1, false},
        {"<NoPath/>", 0, false},
        // Nor does one whose path has no speed to take its monsters or
        // bonuses anywhere; bosses walk by themselves (below).
        {"<StillM/><M/>", 1, false},
        {"<StillB/><StillM/>", 0, false},
        // Machines count once, placed directly or by a formation.
        {"<G/>", 1, false},
        {"<LineG/><G/>", 4, true},
        // Hits of 300: the second takes the boss below 600 and releases its
        // creatures; the third below the last step's 300, which has no step
        // to go on to and releases them once more; the fourth destroys it.
        {"<X/>", 3, false, 300},
        {"<X/>", 3, true, 300},
        {"<XF/>", 3, true, 300},
        {"<LineX/>", 6, false, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects + std::string(c.backwards ? " backwards" : ""));
        auto level = LoadLevel(c.objects, &heroes_);
        PlayOn(*level);
        int gone = 0;
        bool ended = false;
        for (int frame = 0; frame < 800 && gone < c.gone && !ended; ++frame) {
            StrikeOne(*level, c.backwards, c.damage);
            const std::set<uint64_t> before = Countables(*level);
            level->Update(Fixed(0.0625));
            const std::set<uint64_t> after = Countables(*level);
            for (uint64_t serial : before) gone += after.count(serial) == 0 ? 1 : 0;
            ended = !level->IsPlaying();
        }
        EXPECT_FALSE(ended) << "ended with " << c.gone - gone << " still to go";
        EXPECT_EQ(gone, c.gone);
        if (ended || gone != c.gone) continue;
        EXPECT_TRUE(Countables(*level).empty()) << "more than the case says";
        EXPECT_EQ(level->GetMonstersLeft(), 0);
        EXPECT_EQ(level->GetBonusesLeft(), 0);
        level->Update(Fixed(0.0625));
        EXPECT_FALSE(level->IsPlaying());
        EXPECT_TRUE(level->IsWon());
    }
}

TEST_F(LevelCount, AFullLevelRefusesWhatItCannotHoldAndIsStillWonByClearingIt) {
    std::string objects;
    for (int i = 0; i < 600; ++i) objects += "<LineM/>";  // 1800 monsters
    // Three more that come once the level is cleared, into the room freed.
    objects += "<LineM Start=\"5\"/>";
    auto level = LoadLevel(objects);
    PlayOn(*level);
    level->Update(Fixed(0.0625));
    // The first formations' monsters fill the level; the formations left with
    // nothing are gone.
    const int32_t held = static_cast<int32_t>(Countables(*level).size());
    EXPECT_EQ(held, static_cast<int32_t>(Level::MaxCollidingObjects));
    EXPECT_EQ(level->GetMonstersLeft(), held + 3) << "refused spawns are not waited for";
    EXPECT_EQ(level->GetMonstersTotal(), held + 3);
    const auto strike_all = [&] {
        for (int frame = 0; frame < 10 && !Countables(*level).empty(); ++frame) {
            for (GameObject* object : level->GetObjects()) {
                if (object != nullptr && Countable(object)) Strike(*level, object, 1000000);
            }
            level->Update(Fixed(0.0625));
        }
    };
    strike_all();
    EXPECT_TRUE(Countables(*level).empty());
    EXPECT_EQ(level->GetMonstersLeft(), 3);
    for (int frame = 0; frame < 100 && Countables(*level).empty(); ++frame) level->Update(Fixed(0.0625));
    EXPECT_EQ(Count<Monster>(*level), 3) << "what went leaves room for what comes";
    EXPECT_EQ(level->GetMonstersLeft(), 3);
    strike_all();
    EXPECT_EQ(level->GetMonstersLeft(), 0);
    level->Update(Fixed(0.0625));
    EXPECT_TRUE(level->IsWon());
}

// A bonus that nothing carries never moves and the heroes never move into
// anything, so it could never be picked up: it counts neither for the level
// nor for the display, when it joins or when it goes, and the level is won
// around it.
TEST_F(LevelCount, ABonusThatNothingCarriesNeitherCountsNorHoldsTheLevelOpen) {
    testing::WriteGameInfoData(data_);
    GameInfo info(u"game_info.xml");
    {
        auto level = LoadLevel("<B/><M/><B/>", &heroes_, &info);
        EXPECT_EQ(level->GetBonusesTotal(), 0);
        EXPECT_EQ(level->GetMonstersTotal(), 1);
        EXPECT_EQ(info.GetLeft(), 1);
        PlayOn(*level);
        level->Update(Fixed(0.0625));
        ASSERT_TRUE(level->IsPlaying()) << "the monster is left";
        StrikeOne(*level, false, 1000000);
        level->Update(Fixed(0.0625));
        level->Update(Fixed(0.0625));
        EXPECT_FALSE(level->IsPlaying());
        EXPECT_TRUE(level->IsWon());
        EXPECT_EQ(Count<Bonus>(*level), 2) << "the bonuses stand where they were placed";
        EXPECT_EQ(level->GetBonusesLeft(), 0);
        EXPECT_EQ(level->GetBonusesCollected(), 0);
        EXPECT_EQ(info.GetLeft(), 0);
    }
    EXPECT_EQ(info.GetLeft(), 0) << "nor does their going count";
}

// The bound holds the level's own objects: the heroes' shots and column
// zone always join, and do not take the room of what the level's data
// spawns. A refused spawn that was never counted changes no count.
TEST_F(LevelCount, TheObjectBoundNeverRefusesTheHeroesNorCountsTheirObjects) {
    std::string full;
    for (uint32_t i = 0; i < Level::MaxCollidingObjects; ++i) full += "<M/>";
    {
        SCOPED_TRACE("a full level");
        auto level = LoadLevel(full, &heroes_);
        PlayOn(*level);
        EXPECT_EQ(Count<ColumnZone>(*level), 1) << "the column zone joins a full level";
        ASSERT_NE(heroes_.GetWeapon(), nullptr);
        heroes_.GetWeapon()->SetFiring(true);
        for (int frame = 0; frame < 4; ++frame) heroes_.GetWeapon()->Update(Fixed(1));
        EXPECT_EQ(HeroesShots(*level), 4) << "the heroes fire in a full level";
        heroes_.GetWeapon()->SetFiring(false);
        EXPECT_EQ(level->GetMonstersLeft(), static_cast<int32_t>(Level::MaxCollidingObjects));
    }
    {
        SCOPED_TRACE("lingering shots");
        auto level = LoadLevel("<LineM Start=\"1\"/>", &heroes_);
        PlayOn(*level);
        AddLingeringShots(*level, 1300);
        for (int frame = 0; frame < 40 && Count<Monster>(*level) == 0; ++frame) level->Update(Fixed(0.0625));
        EXPECT_EQ(Count<Monster>(*level), 3) << "the formation's monsters join";
        EXPECT_EQ(level->GetMonstersLeft(), 3);
        level->Update(Fixed(0.0625));
        EXPECT_TRUE(level->IsPlaying()) << "not won while they live";
    }
    // The monster placed past the bound was never counted either.
    for (const char* refused : {"<LineBad/>", "<LineBub/>", "<M/>"}) {
        SCOPED_TRACE(std::string("a full level refuses ") + refused);
        auto level = LoadLevel(full + refused, &heroes_);
        PlayOn(*level);
        for (int frame = 0; frame < 4; ++frame) level->Update(Fixed(0.0625));
        EXPECT_EQ(level->GetMonstersTotal(), static_cast<int32_t>(Level::MaxCollidingObjects));
        EXPECT_EQ(level->GetMonstersLeft(), static_cast<int32_t>(Level::MaxCollidingObjects))
            << "what nobody counted leaves no count";
        EXPECT_TRUE(level->IsPlaying());
    }
}

}  // namespace
}  // namespace vendrask
