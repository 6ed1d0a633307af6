// The end of play as the data decides it: every monster and bonus counts
// exactly once, whatever brings it into the level, so a level is won exactly
// when the last of them goes.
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
#include "game/play/level/level.h"
#include "game/play/objects/damage_message.h"
#include "tests/game/play/enemies/enemy_level.h"

namespace vendrask {
namespace {

using torvane::Fixed;

// Prototypes: a monster "M", a score bonus "B", a ground machine "G" that
// stands at its birth point, and formations of them that drift slowly up the
// field; "NoPath" has a creature but no path. The boss "X" (durability 1000)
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
  <X><Boss Durability="1000">
    <Step Durability="600" Speed="400"><Point Xpos="400" Ypos="300"/></Step>
    <Step Durability="300" Speed="400"><Point Xpos="300" Ypos="300"/></Step>
    <Creature><M/></Creature></Boss></X>
  <XF><Boss Durability="1000">
    <Step Durability="600" Speed="400"><Point Xpos="400" Ypos="300"/></Step>
    <Step Speed="400"><Point Xpos="300" Ypos="300"/></Step>
    <Creature><LineM Count="2"/></Creature></Boss></XF>
  <LineX><FormationLine Count="2"><Creature><X/></Creature><Path><still/></Path></FormationLine></LineX>
)";

class LevelCount : public testing::EnemyLevel {
protected:
    LevelCount() { UseCreatures(kPrototypes); }

    std::unique_ptr<Level> LoadLevel(const std::string& objects) {
        data_.Write("level.xml",
                    "<Level Environment=\"env.xml\" InitialTime=\"Day\">" + objects + "</Level>");
        return std::make_unique<Level>(u"level.xml", nullptr, nullptr, nullptr);
    }

    // What counts for the end of play.
    static bool Countable(GameObject* object) {
        return dynamic_cast<Monster*>(object) != nullptr || dynamic_cast<Bonus*>(object) != nullptr ||
               dynamic_cast<Machine*>(object) != nullptr || dynamic_cast<Boss*>(object) != nullptr;
    }
    static std::set<uint64_t> Countables(const Level& level) {
        std::set<uint64_t> serials;
        for (GameObject* object : level.GetObjects()) {
            if (object != nullptr && Countable(object)) serials.insert(object->GetSerial());
        }
        return serials;
    }
    // A pick-up for a bonus, a damage message for the others; false when the
    // object refuses it (a boss that walks in or changes step).
    static bool Strike(GameObject* object, int32_t damage) {
        if (!object->IsAlive()) return false;
        if (auto* bonus = dynamic_cast<Bonus*>(object)) {
            bonus->OnCollideHeroes(nullptr, bonus->GetPosition());
            return true;
        }
        DamageMessage message(damage);
        return object->OnDamage(&message);
    }
    // One strike at the first object (the last, backwards) that takes it.
    static void StrikeOne(const Level& level, bool backwards, int32_t damage) {
        std::vector<GameObject*> order;
        for (GameObject* object : level.GetObjects()) {
            if (object != nullptr && Countable(object)) order.push_back(object);
        }
        if (backwards) order.assign(order.rbegin(), order.rend());
        for (GameObject* object : order) {
            if (Strike(object, damage)) return;
        }
    }
};

TEST_F(LevelCount, ALevelIsWonOnTheFrameAfterItsLastMonsterOrBonusGoesAndNotBefore) {
    const struct {
        const char* objects;
        int gone;  // monsters, bonuses, machines and bosses that go, released ones included
        bool backwards;
        int32_t damage = 1000000;
    } cases[] = {
        {"<M/>", 1, false},
        {"<B/>", 1, false},
        {"<M/><B/><M/>", 3, true},
        {"<LineM/><B/>", 4, false},
        {"<LineB/><LineM Count=\"1\"/>", 3, true},
        // A wedge's even count loses one; below 1 it spawns nothing, not even its tip.
        {"<WedgeM Count=\"4\"/>", 3, false},
        {"<WedgeM/><LineM Count=\"2\"/>", 2, false},
        {"<WedgeM Count=\"-2\"/><M/>", 1, true},
        {"<LineM Count=\"-3\"/><LineM Count=\"1\"/>", 1, false},
        // A formation without a path spawns nothing and counts nothing.
        {"<NoPath/><LineM Count=\"1\"/>", 1, false},
        {"<NoPath/>", 0, false},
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
        auto level = LoadLevel(c.objects);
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
    auto level = LoadLevel(objects);
    PlayOn(*level);
    level->Update(Fixed(0.0625));
    // The first formations' monsters fill the level; the formations left with
    // nothing are gone.
    const int32_t held = static_cast<int32_t>(Countables(*level).size());
    EXPECT_EQ(held, static_cast<int32_t>(Level::MaxCollidingObjects));
    EXPECT_EQ(level->GetMonstersLeft(), held) << "refused spawns are not waited for";
    EXPECT_EQ(level->GetMonstersTotal(), held);
    for (int frame = 0; frame < 10 && !Countables(*level).empty(); ++frame) {
        for (GameObject* object : level->GetObjects()) {
            if (object != nullptr && Countable(object)) Strike(object, 1000000);
        }
        level->Update(Fixed(0.0625));
    }
    EXPECT_TRUE(Countables(*level).empty());
    EXPECT_EQ(level->GetMonstersLeft(), 0);
    level->Update(Fixed(0.0625));
    EXPECT_TRUE(level->IsWon());
}

}  // namespace
}  // namespace vendrask
