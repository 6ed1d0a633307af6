/*
 * Loads small registries of creature prototypes from XML and checks which names can be cloned and
 * what the clones hold. The tests that need content pass an XML body to House, then ask the
 * registry it returns for objects by name. Loading goes in document order and ends at the first
 * entry that fails, so the position of an entry matters as much as its text. The registry is also
 * reachable through a static pointer, whose lifetime has a test of its own.
 */
#include "game/play/objects/creature_house.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "game/play/enemies/explosion.h"
#include "game/play/enemies/formation_circle.h"
#include "game/play/enemies/monster.h"
#include "game/play/weapons/bullet.h"
#include "tests/game/play/creature_fixture.h"

namespace vendrask {
namespace {

using testing::CreatureFixture;

// Compares the dynamic type exactly, so an object of a class derived from Kind does not match, as
// it would with dynamic_cast. The null check has to come first, because typeid on a dereferenced
// null pointer throws.
template <class Kind>
bool Is(const GameObject* object) {
    return object != nullptr && typeid(*object) == typeid(Kind);
}

class CreatureHouseTest : public CreatureFixture {};

TEST_F(CreatureHouseTest, PublishesItselfForItsLifetime) {
    // Holds only while the fixture has not built a registry, so House must not be called before
    // this line.
    EXPECT_EQ(CreatureHouse::Instance(), nullptr);
    {
        // No file at all: an empty registry, still published.
        CreatureHouse house(u"house_creature.xml");
        EXPECT_EQ(CreatureHouse::Instance(), &house);
        EXPECT_EQ(house.Create(u"anything"), nullptr);
    }
    EXPECT_EQ(CreatureHouse::Instance(), nullptr);
}

TEST_F(CreatureHouseTest, FirstPrototypeOfANameWinsAndEveryCreateIsANewClone) {
    CreatureHouse& house = House(R"(
        <Grunt><Monster Score="10" Durability="3"/></Grunt>
        <Grunt><Monster Score="99"/></Grunt>
        <Shot><Bullet Damage="2"/></Shot>)");
    std::unique_ptr<GameObject> a = house.Create(u"Grunt");
    std::unique_ptr<GameObject> b = house.Create(u"Grunt");
    ASSERT_TRUE(Is<Monster>(a.get()));
    ASSERT_TRUE(Is<Monster>(b.get()));
    EXPECT_NE(a.get(), b.get());
    // Both clones must carry the values of the first Grunt: a score of 99 would mean that the
    // second entry had replaced it. The class was asserted above, which is what lets the cast
    // below be static.
    for (GameObject* clone : {a.get(), b.get()}) {
        auto* monster = static_cast<Monster*>(clone);
        EXPECT_EQ(monster->GetScore(), 10);
        EXPECT_EQ(monster->GetLife(), 3);
        EXPECT_EQ(monster->GetLevel(), nullptr);
        EXPECT_EQ(monster->GetOwner(), nullptr);
    }
    EXPECT_TRUE(Is<Bullet>(house.Create(u"Shot").get()));
    // Names compare exactly.
    EXPECT_EQ(house.Create(u"grunt"), nullptr);
    EXPECT_EQ(house.Create(u""), nullptr);
}

TEST_F(CreatureHouseTest, LoadingStopsAtTheFirstPrototypeItCannotMake) {
    const struct {
        const char* breaking;
    } cases[] = {
        {"<Bad><monster/></Bad>"},                             // kind words compare with case
        {"<Bad/>"},                                            // no kind element to read
        {"<Bad><Bullet/></Bad>"},                              // a bullet needs its damage
        {"<Bad><Bullet Damage=\"1\"><Path/></Bullet></Bad>"},  // a path needs its entry
    };
    for (const auto& c : cases) {
        CreatureHouse& house =
            House(std::string("<Before><Explosion/></Before>") + c.breaking + "<After><Explosion/></After>");
        // The failure costs only what follows it: Before is already registered and stays usable,
        // while After is missing although its own text is the same as that of Before.
        EXPECT_NE(house.Create(u"Before"), nullptr) << c.breaking;
        EXPECT_EQ(house.Create(u"Bad"), nullptr) << c.breaking;
        EXPECT_EQ(house.Create(u"After"), nullptr) << c.breaking;
    }
}

TEST_F(CreatureHouseTest, APrototypeMayUseTheOnesBeforeIt) {
    // A formation's creature is a clone from the registry while it loads.
    CreatureHouse& house = House(R"(
        <Grunt><Monster Score="10"/></Grunt>
        <Ring><FormationCircle Count="4"><Creature><Grunt Score="20"/></Creature><Path><still/></Path>
        </FormationCircle></Ring>
        <Broken><FormationCircle><Creature><Later/></Creature></FormationCircle></Broken>
        <Later><Monster/></Later>)");
    std::unique_ptr<GameObject> ring = house.Create(u"Ring");
    ASSERT_TRUE(Is<FormationCircle>(ring.get()));
    // The formation holds its own Grunt clone, on which the Score attribute of the inner element
    // replaces the inherited 10 with 20.
    auto* creature = static_cast<Monster*>(static_cast<Formation*>(ring.get())->GetCreature());
    ASSERT_TRUE(Is<Monster>(creature));
    EXPECT_EQ(creature->GetScore(), 20);
    // The prototype itself keeps its own values.
    EXPECT_EQ(static_cast<Monster*>(house.Create(u"Grunt").get())->GetScore(), 10);
    // Broken asks for Later before Later has been registered, so it cannot be made. Loading ends
    // there, which is why Later is missing too.
    EXPECT_EQ(house.Create(u"Broken"), nullptr);
    EXPECT_EQ(house.Create(u"Later"), nullptr);
}

}  // namespace
}  // namespace vendrask
