/*
 * Checks a bubble on its own, outside a level: which keys it reads, which paths let a load
 * succeed, what a clone has of its own, and which messages it refuses. A bubble is Dead from
 * construction and stays so through Load and Clone; coming alive takes both a path and a level.
 * Where a path is read, the test world is built before the bubble.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/play/enemies/bubble.h"
#include "game/play/objects/collect_monsters_message.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/time_scale_message.h"
#include "tests/game/play/enemies/enemy_world.h"

namespace vendrask {
namespace {

using testing::Element;
using torvane::Fixed;
using torvane::FixedVector;

TEST(Bubble, ReadsItsKeys) {
    testing::EnemyWorld world;
    Bubble bubble;
    // The collision keys become one rectangle, position first and size second. The unknown Other
    // element is passed over without failing the load.
    ASSERT_TRUE(bubble.Load(Element(R"(<Bubble Durability="3" Score="50" Damage="4"
        CollisionPosX="1" CollisionPosY="2" CollisionSizeX="16" CollisionSizeY="12">
      <Scene>bubble.scene</Scene><Life>loop.anim</Life><Dying>once.anim</Dying><FlyScore>Score</FlyScore>
      <Other>skipped</Other><Path><drift DirectionX="1"/></Path></Bubble>)")
                                .get()));
    EXPECT_EQ(bubble.GetDurability(), 3);
    EXPECT_EQ(bubble.GetScore(), 50);
    EXPECT_EQ(bubble.GetDamage(), 4);
    EXPECT_EQ(bubble.GetBox(),
              torvane::FrameRect(FixedVector(Fixed(1), Fixed(2)), FixedVector(Fixed(16), Fixed(12))));
    EXPECT_TRUE(bubble.GetSceneFile() == u"bubble.scene");
    EXPECT_TRUE(bubble.GetLifeFile() == u"loop.anim");
    EXPECT_TRUE(bubble.GetDyingFile() == u"once.anim");
    EXPECT_TRUE(bubble.GetFlyScore() == u"Score");
    ASSERT_NE(bubble.GetPath(), nullptr);
}

TEST(Bubble, APathMustNameALibraryEntryThatLoads) {
    testing::EnemyWorld world;
    // The entry is named by a child element, so an empty Path or the bare text drift fails, as
    // does a name the library lacks. An entry that exists but has an unknown Speed child fails the
    // whole load too.
    struct Case {
        const char* path;
        bool loads;
    } cases[] = {
        {"<Path><drift/></Path>", true},
        {"<Path><still/><drift/></Path>", true},
        {"<Path/>", false},
        {"<Path>drift</Path>", false},
        {"<Path><nowhere/></Path>", false},
        {"<Path><drift><Speed><unknown/></Speed></drift></Path>", false},
    };
    for (const Case& c : cases) {
        Bubble bubble;
        EXPECT_EQ(bubble.Load(Element(std::string("<Bubble>") + c.path + "</Bubble>").get()), c.loads)
            << c.path;
    }
}

TEST(Bubble, NewAndClonedBubblesAreDeadUntilTheyJoinALevel) {
    testing::EnemyWorld world;
    Bubble prototype;
    EXPECT_EQ(prototype.GetState()->GetId(), Bubble::Dead);
    EXPECT_FALSE(prototype.IsAlive());
    ASSERT_TRUE(
        prototype.Load(Element(R"(<Bubble Durability="2" Damage="3"><Path><drift/></Path></Bubble>)").get()));

    // Clone returns a pointer the caller owns, hence the unique_ptr.
    std::unique_ptr<GameObject> copy(prototype.Clone());
    auto& clone = static_cast<Bubble&>(*copy);
    EXPECT_EQ(clone.GetState()->GetId(), Bubble::Dead);
    EXPECT_FALSE(clone.IsAlive());
    EXPECT_EQ(clone.GetCollisionBox(), nullptr);
    EXPECT_EQ(clone.GetDurability(), 2);
    EXPECT_EQ(clone.GetDamage(), 3);
    // Its own path: moving one leaves the other.
    ASSERT_NE(clone.GetPath(), nullptr);
    EXPECT_NE(clone.GetPath(), prototype.GetPath());
    // One second of movement on the clone's path must leave the prototype's at the origin. With a
    // shared path, bubbles of one prototype would push each other along.
    clone.GetPath()->Update(Fixed(1));
    EXPECT_EQ(prototype.GetPath()->GetPosition(), FixedVector());
}

TEST(Bubble, WithoutAPathJoiningChangesNothing) {
    testing::EnemyWorld world;
    Bubble bubble;
    bubble.Load(Element("<Bubble><Scene>bubble.scene</Scene></Bubble>").get());
    // Called directly, with no level behind it. Without a path the call leaves the state Dead and
    // creates no node, although a scene is named.
    bubble.OnAddedToLevel();
    EXPECT_EQ(bubble.GetState()->GetId(), Bubble::Dead);
    EXPECT_EQ(bubble.GetNode(), nullptr);
    EXPECT_FALSE(bubble.IsAlive());
}

// Bubbles are no monsters: the super bomb, the level's count and damage pass them by.
TEST(Bubble, IgnoresCountCollectAndDamageMessages) {
    testing::EnemyWorld world;
    Bubble bubble;
    CountQueryMessage count;
    EXPECT_FALSE(count.DeliverTo(&bubble));
    EXPECT_EQ(count.count, 0);
    CollectMonstersMessage collect;
    EXPECT_FALSE(collect.DeliverTo(&bubble));
    DamageMessage damage(5);
    EXPECT_FALSE(damage.DeliverTo(&bubble));
    // The refusal here comes from the state: a living bubble in a level takes this message and
    // slows down on its path.
    TimeScaleMessage slow(Fixed(0.5), Fixed(1));
    EXPECT_FALSE(slow.DeliverTo(&bubble)) << "a dead bubble takes no time message";
}

TEST(Bubble, AnUnknownStateThrowsItsText) {
    Bubble bubble;
    // The start value is not the expected text, so a missing throw fails the comparison. The catch
    // names const char* because a character pointer is thrown, not an exception object.
    std::string text = "<nothing thrown>";
    try {
        bubble.ChangeState(3);
    } catch (const char* thrown) {
        text = thrown;
    }
    EXPECT_EQ(text, "Bubble: Unknown state change");
}

}  // namespace
}  // namespace vendrask
