/*
 * Checks that a creature house registers itself as the current instance when built and withdraws
 * when destroyed, and that asking it for a creature yields null when no file was written for it.
 */
#include "game/play/creature_house.h"

#include <gtest/gtest.h>

#include "framework/loader/loader.h"
#include "game/play/game_object.h"
#include "tests/framework/framework_test_env.h"

namespace vendrask {
namespace {

TEST(CreatureHouse, PublishesItselfForItsLifetimeEvenWithoutItsFile) {
    torvane::testing::DataFolder data;
    torvane::Loader loader(data.Root());
    EXPECT_EQ(CreatureHouse::Instance(), nullptr);
    {
        CreatureHouse house(u"house_creature.xml");
        EXPECT_EQ(CreatureHouse::Instance(), &house);
        EXPECT_EQ(house.Create(u"anything"), nullptr);
        EXPECT_EQ(CreateCreature(u"anything"), nullptr);
    }
    EXPECT_EQ(CreatureHouse::Instance(), nullptr);
    // With no house alive, the free function answers null as well.
    EXPECT_EQ(CreateCreature(u"anything"), nullptr);
}

}  // namespace
}  // namespace vendrask
