/*
 * Checks how level objects take their settings from XML, first from a prototype that House
 * declares and then from a second element that LoadOver applies to the object Create returns. Each
 * test calls House before Create, because Create finds its prototype by the tag name declared
 * there. Results are read through getters or, for most of the formation checks, through a count
 * query. The last test turns to declarations that must give no object at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/play/enemies/boss.h"
#include "game/play/enemies/formation.h"
#include "game/play/enemies/machine.h"
#include "game/play/enemies/monster.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/creature_house.h"
#include "game/play/weapons/bullet.h"
#include "tests/game/play/creature_fixture.h"
#include "tests/support/xml_text.h"

namespace vendrask {
namespace {

using testing::CreatureFixture;
using torvane::Fixed;

class CreatureLoad : public CreatureFixture {
protected:
    // Loads a level file's element over a clone, as the level does.
    static bool LoadOver(GameObject& object, const std::string& element) {
        // The document is destroyed when this function returns, so the object must be done with
        // the element by the end of Load.
        std::unique_ptr<torvane::XmlDocument> document = test_support::ParseXml(element);
        // Text that gives no root also ends in false. A test that expects false therefore needs
        // well-formed XML, or it would pass without Load ever running.
        return document->GetRoot() != nullptr && object.Load(document->GetRoot());
    }
};

// A key missing from the second element keeps its earlier value: Score goes from 150 to 300 while
// Damage stays 5.
TEST_F(CreatureLoad, MonsterKeysOverrideOnAClone) {
    // The extra Skipped child must not stop the attributes from being read.
    House(R"(<Grunt><Monster Damage="5" Durability="4" Score="150" CollisionSizeX="20" CollisionSizeY="10">
        <Scene>monster.scene</Scene><Skipped>x</Skipped></Monster></Grunt>)");
    std::unique_ptr<GameObject> object = house_->Create(u"Grunt");
    auto* grunt = static_cast<Monster*>(object.get());
    EXPECT_EQ(grunt->GetDamage(), 5);
    EXPECT_EQ(grunt->GetDurability(), 4);
    EXPECT_EQ(grunt->GetScore(), 150);
    // Life starts at the loaded durability, here 4.
    EXPECT_EQ(grunt->GetLife(), 4);

    ASSERT_TRUE(LoadOver(*grunt, R"(<Grunt Score="300" CollisionSizeY="30"/>)"));
    EXPECT_EQ(grunt->GetScore(), 300);
    EXPECT_EQ(grunt->GetDamage(), 5);
    // A level-file durability is the clone's durability and the life it has.
    ASSERT_TRUE(LoadOver(*grunt, R"(<Grunt Durability="9"/>)"));
    EXPECT_EQ(grunt->GetDurability(), 9);
    EXPECT_EQ(grunt->GetLife(), 9);
}

// The owner word is matched with its case. Lower-case "bad" is not taken for "Bad", so that bullet
// ends up on the heroes' side like one that names Good.
TEST_F(CreatureLoad, BulletOwnerReadsOnlyGoodOrBad) {
    House(R"(<Good><Bullet Owner="Good" Damage="3"/></Good>
        <Bad><Bullet Owner="Bad" Damage="1"/></Bad>
        <Other><Bullet Owner="bad" Damage="1"/></Other>)");
    const struct {
        const char16_t* name;
        int32_t owner;
        int32_t damage;
    } cases[] = {
        {u"Good", Bullet::OwnerHeroes, 3},
        {u"Bad", Bullet::OwnerEnemies, 1},
        {u"Other", Bullet::OwnerHeroes, 1},
    };
    for (const auto& c : cases) {
        std::unique_ptr<GameObject> object = house_->Create(c.name);
        ASSERT_NE(object, nullptr);
        auto* bullet = static_cast<Bullet*>(object.get());
        EXPECT_EQ(bullet->GetOwner(), c.owner);
        EXPECT_EQ(bullet->GetDamage(), c.damage);
    }
    // An unknown word keeps what the clone had.
    std::unique_ptr<GameObject> bad = house_->Create(u"Bad");
    // Damage is repeated although only the owner is being tried, because the load would fail
    // without it.
    ASSERT_TRUE(LoadOver(*bad, R"(<Bad Owner="Neutral" Damage="1"/>)"));
    EXPECT_EQ(static_cast<Bullet*>(bad.get())->GetOwner(), Bullet::OwnerEnemies);
    // Damage is required on every load.
    EXPECT_FALSE(LoadOver(*bad, R"(<Bad Owner="Good"/>)"));
}

// A formation answers a count query for its creatures: with a creature that counts it reports its
// own Count, and otherwise it declines and leaves the count at 0.
TEST_F(CreatureLoad, FormationCountsForItsCreaturesOnly) {
    House(R"(<Grunt><Monster/></Grunt><Boom><Explosion/></Boom>
        <Ten><FormationLine Count="10"><Creature><Grunt/></Creature><Path><right/></Path></FormationLine></Ten>
        <Booms><FormationLine Count="10"><Creature><Boom/></Creature><Path><right/></Path></FormationLine></Booms>
        <Empty><FormationLine Count="10"/></Empty>
        <Huge><FormationLine Count="2000000000"><Creature><Grunt/></Creature><Path><right/></Path></FormationLine></Huge>)");
    const struct {
        const char16_t* name;
        bool answered;
        int32_t count;
    } cases[] = {
        {u"Ten", true, 10},
        {u"Booms", false, 0},  // an explosion does not count, so neither do ten of them
        {u"Empty", false, 0},
        {u"Huge", true, Formation::MaxCount},  // bounded
    };
    for (const auto& c : cases) {
        std::unique_ptr<GameObject> formation = house_->Create(c.name);
        ASSERT_NE(formation, nullptr);
        // Each case gets a new query, so a count of 0 after a declined query cannot be left over
        // from the case before.
        CountQueryMessage query;
        EXPECT_EQ(formation->OnCountQuery(&query), c.answered);
        EXPECT_EQ(query.count, c.count);
        // This is checked for declined queries too, so Booms and Empty must also leave KindMonster
        // in the query.
        EXPECT_EQ(query.kind, CountQueryMessage::KindMonster);
    }
    std::unique_ptr<GameObject> ten = house_->Create(u"Ten");
    // The element brings no creature, yet the query reports 3 and not 0: the override changes the
    // count and keeps the creature of the prototype.
    ASSERT_TRUE(LoadOver(*ten, R"(<Ten Count="3"/>)"));
    CountQueryMessage query;
    ten->OnCountQuery(&query);
    EXPECT_EQ(query.count, 3);
}

// An even count drops to the odd number below it, so 6 gives 5, and 0 or less gives 0. The upper
// bound must leave an odd number as well: 5000 ends at 999. The case of -2147483648 is the
// smallest int32_t, where subtracting one to make the number odd would overflow.
TEST_F(CreatureLoad, WedgeCountIsMadeOddAndBelowOneIsNone) {
    const struct {
        const char* count;
        int32_t loaded;
    } cases[] = {{"6", 5}, {"7", 7}, {"0", 0}, {"1", 1}, {"-2", 0}, {"-2147483648", 0}, {"5000", 999}};
    for (const auto& c : cases) {
        // The count is part of the prototype, so every case declares its house anew.
        House(std::string(R"(<Grunt><Monster/></Grunt><W><FormationWedge Count=")") + c.count +
              R"("><Creature><Grunt/></Creature><Path><right/></Path></FormationWedge></W>)");
        std::unique_ptr<GameObject> wedge = house_->Create(u"W");
        ASSERT_NE(wedge, nullptr) << c.count;
        EXPECT_EQ(static_cast<Formation*>(wedge.get())->GetCount(), c.loaded) << c.count;
    }
}

// A level file's durability is the hits its object takes: a prototype without
// one must not leave an enemy that is destroyed at once (or by the first hit).
TEST_F(CreatureLoad, ADurabilityFromTheLevelFileIsTheDurabilityLeft) {
    // None of the four prototypes has a Durability, which is why each object starts with 0 left.
    House(R"(<M><Monster/></M><G><MachineGround/></G><J><MachineJump/></J><X><Boss/></X>)");
    // Monster gives its remaining hits through GetLife, the machines and the boss through
    // GetDurabilityLeft, so each case brings its own way to read them.
    const struct {
        const char16_t* name;
        std::function<int32_t(GameObject&)> left;
    } cases[] = {
        {u"M", [](GameObject& o) { return static_cast<Monster&>(o).GetLife(); }},
        {u"G", [](GameObject& o) { return static_cast<Machine&>(o).GetDurabilityLeft(); }},
        {u"J", [](GameObject& o) { return static_cast<Machine&>(o).GetDurabilityLeft(); }},
        {u"X", [](GameObject& o) { return static_cast<Boss&>(o).GetDurabilityLeft(); }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<GameObject> object = house_->Create(c.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(c.left(*object), 0);
        // The tag P names no prototype. Loading over an object reads the attributes whatever the
        // element is called.
        ASSERT_TRUE(LoadOver(*object, R"(<P Durability="7"/>)"));
        EXPECT_EQ(c.left(*object), 7);
        ASSERT_TRUE(LoadOver(*object, R"(<P Score="1"/>)"));
        EXPECT_EQ(c.left(*object), 7) << "an element without it leaves it";
    }
}

// A path or creature that cannot be used makes Create return null, not an object with that part
// left out.
TEST_F(CreatureLoad, PathsAndCreaturesMustBeUsable) {
    // In each entry X is the object under test, and the declarations before it only supply what it
    // refers to. In the last entry Line carries a Grunt until the element inside the boss replaces
    // it with Inner, so the ban on nested bosses has to hold after such an override too.
    const char* cases[] = {
        "<X><FormationFan><Path/></FormationFan></X>",
        "<X><FormationFan><Path><nowhere/></Path></FormationFan></X>",
        "<X><FormationFan><Creature/></FormationFan></X>",
        "<X><FormationFan><Creature><Unknown/></Creature></FormationFan></X>",
        // A formation cannot carry formations.
        "<Inner><FormationLine "
        "Count=\"9\"/></Inner><X><FormationFan><Creature><Inner/></Creature></FormationFan></X>",
        "<X><FlyScore><Path><nowhere/></Path></FlyScore></X>",
        "<X><Bullet Damage=\"1\"><Path><nowhere/></Path></Bullet></X>",
        // Nor can a boss carry bosses, directly or in a formation: nested,
        // each would hold copies of all below it.
        "<Inner><Boss/></Inner><X><Boss><Creature><Inner/></Creature></Boss></X>",
        "<Inner><Boss/></Inner><Line><FormationLine><Creature><Inner/></Creature><Path><right/></Path>"
        "</FormationLine></Line><X><Boss><Creature><Line/></Creature></Boss></X>",
        "<Inner><Boss/></Inner><Grunt><Monster/></Grunt><Line><FormationLine><Creature><Grunt/></Creature>"
        "<Path><right/></Path></FormationLine></Line>"
        "<X><Boss><Creature><Line><Creature><Inner/></Creature></Line></Creature></Boss></X>",
    };
    for (const char* c : cases) {
        House(c);
        EXPECT_EQ(house_->Create(u"X"), nullptr) << c;
    }
    // The same FlyScore with a known direction loads, which shows that the word "nowhere" caused
    // the null above.
    House("<X><FlyScore><Path><right/></Path></FlyScore></X>");
    EXPECT_NE(house_->Create(u"X"), nullptr);
    // A formation of bosses, and a boss that releases formations, are fine.
    House(
        "<Grunt><Monster/></Grunt><Line><FormationLine><Creature><Grunt/></Creature><Path><right/></Path>"
        "</FormationLine></Line><Inner><Boss><Creature><Line/></Creature></Boss></Inner>"
        "<X><FormationLine><Creature><Inner/></Creature><Path><right/></Path></FormationLine></X>");
    // The chain here is formation, boss, formation, monster. It holds a single boss, and no
    // formation has another directly as its creature, so neither ban applies.
    EXPECT_NE(house_->Create(u"X"), nullptr);
}

}  // namespace
}  // namespace vendrask
