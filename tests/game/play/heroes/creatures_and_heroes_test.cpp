// What creatures and the weapon do to and for the heroes.
#include <gtest/gtest.h>

#include <memory>

#include "game/play/enemies/monster.h"
#include "game/play/heroes/heroes.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/damage_message.h"
#include "game/play/weapons/weapon.h"
#include "game/play/weapons/weapon_table.h"
#include "tests/game/play/heroes_data.h"
#include "tests/game/play/level_fixture.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::FixedVector;

// Sets up heroes in play inside a level, with a house that can create one monster, a Grunt of
// durability 1, damage 2 and score 40.
class CreaturesAndHeroes : public testing::LevelFixture {
protected:
    CreaturesAndHeroes() {
        testing::WriteHeroesData(data_);
        data_.Write("house_creature.xml", R"(<House>
            <Bullet_Ball><Bullet Damage="1"/></Bullet_Ball>
            <Grunt><Monster Durability="1" Damage="2" Score="40"/></Grunt></House>)");
        house_ = std::make_unique<CreatureHouse>(u"house_creature.xml");
        weapons_ = std::make_unique<WeaponTable>(u"house_weapon.xml");
        heroes_ = std::make_unique<Heroes>(u"heroes.xml");
        level_ = std::make_unique<Level>(u"level.xml", heroes_.get(), nullptr, nullptr);
        // Joining the level puts the heroes into their intro, where damage is refused, so the
        // switch to play has to come after it.
        heroes_->SetLevel(level_.get());
        heroes_->ChangeState(Heroes::PlayState);
    }
    ~CreaturesAndHeroes() override {
        // Reset makes the heroes let go of the level, so it has to run while the level still
        // exists.
        heroes_->Reset();
        level_.reset();
    }

    // A monster of the level that the test itself deletes.
    std::unique_ptr<GameObject> Grunt(FixedVector at) {
        std::unique_ptr<GameObject> grunt = house_->Create(u"Grunt");
        grunt->SetPosition(&at);
        grunt->SetLevel(level_.get());
        return grunt;
    }

    std::unique_ptr<CreatureHouse> house_;
    std::unique_ptr<WeaponTable> weapons_;
    std::unique_ptr<Heroes> heroes_;
    std::unique_ptr<Level> level_;
};

TEST_F(CreaturesAndHeroes, MonsterGoneAliveOnTheHeroesSideHurtsThem) {
    const struct {
        double x;
        bool killed;
        int32_t life;
    } cases[] = {
        {0, false, 10},  // x exactly 0 is not the heroes' side
        {0.5, false, 8},
        {-100, false, 10},
        {100, true, 10},
    };
    for (const auto& c : cases) {
        // Healing far beyond the maximum brings life back to 10, so the cases don't build on each
        // other.
        DamageMessage heal(-100);
        heroes_->OnDamage(&heal);
        std::unique_ptr<GameObject> grunt = Grunt({Fixed(c.x), Fixed()});
        // One point of damage uses up the Grunt's durability of 1, so the deletion that follows is
        // that of a killed monster and costs no life.
        if (c.killed) static_cast<Monster*>(grunt.get())->Hit(1, grunt->GetPosition(), nullptr);
        // Deleting the monster is what hurts the heroes: at x 0.5 its damage of 2 takes life from
        // 10 to 8.
        grunt.reset();
        EXPECT_EQ(heroes_->GetLife(), c.life) << c.x;
    }
}

TEST_F(CreaturesAndHeroes, DestroyedMonsterAddsItsScore) {
    const int32_t before = heroes_->GetScore();
    std::unique_ptr<GameObject> grunt = Grunt({Fixed(10), Fixed()});
    static_cast<Monster*>(grunt.get())->Hit(1, grunt->GetPosition(), nullptr);
    // Read while the grunt still exists, which shows that the score comes from the killing hit and
    // not from the deletion.
    EXPECT_EQ(heroes_->GetScore(), before + 40);
}

TEST_F(CreaturesAndHeroes, WeaponFiresItsBulletKindIntoTheHeroesLevel) {
    Weapon* weapon = heroes_->GetWeapon();
    ASSERT_NE(weapon, nullptr);
    // The weapon hangs under the platform's node, so it moves along with the platform.
    EXPECT_EQ(weapon->GetNode()->GetParent(), heroes_->GetPlatformNode());
    const uint32_t objects = level_->GetObjects().Count();
    weapon->SetFiring(true);
    // Frames longer than the shot's pace: one bullet each.
    for (uint32_t frame = 1; frame <= 3; ++frame) {
        weapon->Update(Fixed(1));
        EXPECT_EQ(level_->GetObjects().Count(), objects + frame);
    }
    // An empty bullet kind stops the shots although the weapon is still set to fire, so the count
    // stays at three.
    weapon->SetBulletKind(u"");
    weapon->Update(Fixed(1));
    EXPECT_EQ(level_->GetObjects().Count(), objects + 3);
}

}  // namespace
}  // namespace vendrask
