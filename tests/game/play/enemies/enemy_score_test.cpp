#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "game/play/bonuses/bonus.h"
#include "game/play/enemies/boss.h"
#include "game/play/enemies/bubble.h"
#include "game/play/enemies/machine_jump.h"
#include "game/play/enemies/monster.h"
#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_info.h"
#include "game/play/objects/damage_message.h"
#include "tests/game/play/enemies/enemy_level.h"
#include "tests/game/play/game_info_data.h"
#include "tests/game/play/heroes_data.h"
#include "tests/game/play/probe_object.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::FixedVector;

class EnemyScore : public testing::EnemyLevel {
protected:
    EnemyScore() {
        UseCreatures(
            R"(<B><Bubble Durability="2" Score="50"><Scene>bubble.scene</Scene><Path><drift/></Path></Bubble></B>
            <J><MachineJump Durability="2" Score="300"><PosY>-300</PosY><Scene>machine.scene</Scene></MachineJump></J>
            <X><Boss Durability="2" Score="-7000" Start="100"><Scene>boss.scene</Scene>
              <Step><Point Xpos="400" Ypos="300"/></Step></Boss></X>
            <Heal><Bullet Owner="Good" Damage="-2147483648"/></Heal>
            <Crush><Bullet Owner="Good" Damage="2147483647"/></Crush>
            <Top><BonusScore Score="2147483647"/></Top>
            <M><Monster Durability="2" Score="2147483647"/></M>
            <BM><Bubble Durability="2" Score="2147483647"><Path><drift/></Path></Bubble></BM>
            <JM><MachineJump Durability="2" Score="2147483647"><PosY>-300</PosY></MachineJump></JM>
            <XM><Boss Durability="2" Score="2147483647" Start="100"><Step><Point/></Step></Boss></XM>)");
    }
    // A level in play that lends its heroes.
    std::unique_ptr<Level> MakeLevelWith(Heroes& heroes, GameInfo* info = nullptr) {
        auto level = std::make_unique<Level>(u"level.xml", &heroes, info, nullptr);
        auto* keeper = new testing::ProbeObject();
        keeper->count = 1;
        level->AddObject(keeper);
        PlayOn(*level);
        return level;
    }
    static void Hurt(GameObject& enemy, int32_t damage) {
        DamageMessage message(damage);
        message.DeliverTo(&enemy);
    }

    // Heroes read from their data live, so the level stays in play.
    bool heroes_data_ = (testing::WriteHeroesData(data_), true);
    // Members are initialised in the order they are declared, so heroes_data_ has written the
    // files by the time this one reads them. It must stay below.
    Heroes heroes_{u"heroes.xml"};
};

// Whatever hits an enemy after the blow that destroyed it scores nothing.
TEST_F(EnemyScore, TheHeroesScoreEachDestroyedEnemyOnce) {
    auto level = MakeLevelWith(heroes_);
    ASSERT_EQ(heroes_.GetScore(), 0);

    auto* bubble = Add<Bubble>(*level, u"B");
    // A damage of 2 uses up the whole durability of 2, so this shot scores the 50 and the next one
    // must add nothing.
    Shoot(*bubble, u"Good2", FixedVector());
    Shoot(*bubble, u"Good2", FixedVector());
    EXPECT_EQ(heroes_.GetScore(), 50);

    auto* machine = Add<MachineJump>(*level, u"J");
    // One of two points of durability goes, which scores nothing yet. The first shot below takes
    // the other and brings 50 + 300 = 350.
    Hurt(*machine, 1);
    EXPECT_EQ(heroes_.GetScore(), 50);
    Shoot(*machine, u"Good", *machine->GetPosition());
    Shoot(*machine, u"Good", *machine->GetPosition());
    Hurt(*machine, 1);
    EXPECT_EQ(heroes_.GetScore(), 350);

    // The boss, waiting for its entrance, takes damage messages.
    auto* boss = Add<Boss>(*level, u"X");
    Hurt(*boss, 3);
    Hurt(*boss, 3);
    EXPECT_EQ(heroes_.GetScore(), 7350) << "its score is kept as its absolute value";
    // Destroyed while it waited, it goes at the next frame instead of walking in.
    level->Update(Fixed(0.05));
    // Three enemies have scored but only two count as kills. The one monster left is the probe.
    EXPECT_EQ(level->GetMonstersKilled(), 2);
    EXPECT_EQ(level->GetMonstersLeft(), 1);
}

// Damage and score come from data files: their sums stop at the ends of the
// 32-bit range instead of overflowing it.
TEST_F(EnemyScore, SumsOfDataValuesStopAtTheEndsOfTheirRange) {
    auto level = MakeLevelWith(heroes_);
    auto* monster = Add<Monster>(*level, u"M");
    auto* bubble = Add<Bubble>(*level, u"BM");
    auto* machine = Add<MachineJump>(*level, u"JM");
    auto* boss = Add<Boss>(*level, u"XM");
    const struct {
        GameObject* enemy;
        std::function<int32_t()> left;
    } cases[] = {
        {monster, [monster] { return monster->GetLife(); }},
        {bubble, [bubble] { return bubble->GetDurability(); }},
        {machine, [machine] { return machine->GetDurabilityLeft(); }},
        {boss, [boss] { return boss->GetDurabilityLeft(); }},
    };
    int destroyed = 0;
    for (const auto& c : cases) {
        // Taking away a damage of -2147483648 adds to the durability: 2 + 2147483648 is 3 above
        // INT32_MAX, so it stops there. Passing the enemy's own position leaves it where it
        // stands.
        Shoot(*c.enemy, u"Heal", *c.enemy->GetPosition());
        EXPECT_EQ(c.left(), INT32_MAX) << destroyed;
        // From INT32_MAX this damage leaves exactly 0, which destroys the enemy and pays its
        // score.
        Shoot(*c.enemy, u"Crush", *c.enemy->GetPosition());
        EXPECT_EQ(c.left(), 0) << destroyed;
        EXPECT_EQ(heroes_.GetScore(), INT32_MAX) << "the score of the first stays; " << destroyed;
        ++destroyed;
    }
    auto* top = Add<Bonus>(*level, u"Top");
    top->OnCollideHeroes(&heroes_, heroes_.GetPosition());
    EXPECT_EQ(heroes_.GetScore(), INT32_MAX);
    // The first call gives 2147483647 - 2147483648 = -1. The second would pass the lower end by
    // one and stops at INT32_MIN.
    heroes_.AddScore(INT32_MIN);
    heroes_.AddScore(INT32_MIN);
    EXPECT_EQ(heroes_.GetScore(), INT32_MIN);
}

// The display rolls up to the heroes' score, which stops at the top of the
// range: so does the display's, rather than wrap past it.
TEST_F(EnemyScore, TheDisplayStopsAtTheTopOfTheRangeWithTheHeroes) {
    testing::WriteGameInfoData(data_);
    GameInfo info(u"game_info.xml");
    auto level = MakeLevelWith(heroes_, &info);
    for (int i = 0; i < 3; ++i) {
        auto* monster = Add<Monster>(*level, u"M");
        Shoot(*monster, u"Heal", *monster->GetPosition());
        Shoot(*monster, u"Crush", *monster->GetPosition());
    }
    ASSERT_EQ(heroes_.GetScore(), INT32_MAX);
    for (int frame = 0; frame < 100; ++frame) level->Update(Fixed(30000));
    EXPECT_EQ(info.GetTargetScore(), Fixed(INT32_MAX));
    EXPECT_EQ(info.GetShownScore(), Fixed(INT32_MAX));
    EXPECT_TRUE(info.GetScoreText() == u"2147483647");
}

}  // namespace
}  // namespace vendrask
