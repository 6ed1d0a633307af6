/*
 * Runs the function that turns a kind word into a new game object over a table of words, each
 * paired with a check for the exact class expected, and then over words that must give null. It
 * needs no registry, data file or fixture.
 */
#include "game/play/objects/creature_house.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <typeinfo>

#include "game/play/bonuses/bonus_bomb.h"
#include "game/play/bonuses/bonus_bullet.h"
#include "game/play/bonuses/bonus_life.h"
#include "game/play/bonuses/bonus_score.h"
#include "game/play/bonuses/bonus_time.h"
#include "game/play/bonuses/bonus_weapon.h"
#include "game/play/enemies/boss.h"
#include "game/play/enemies/bubble.h"
#include "game/play/enemies/explosion.h"
#include "game/play/enemies/fly_score.h"
#include "game/play/enemies/formation_circle.h"
#include "game/play/enemies/formation_fan.h"
#include "game/play/enemies/formation_line.h"
#include "game/play/enemies/formation_wave.h"
#include "game/play/enemies/formation_wedge.h"
#include "game/play/enemies/machine_fly.h"
#include "game/play/enemies/machine_ground.h"
#include "game/play/enemies/machine_jump.h"
#include "game/play/enemies/monster.h"
#include "game/play/enemies/monster_fire.h"
#include "game/play/weapons/bullet.h"
#include "game/play/weapons/bullet_complex.h"
#include "game/play/weapons/super_bomb.h"

namespace vendrask {
namespace {

// Each instantiation is a plain function with the same signature, so its address fits the function
// pointer column of the table below.
template <class Kind>
bool Is(const GameObject* object) {
    return object != nullptr && typeid(*object) == typeid(Kind);
}

TEST(CreateObjectByKind, EachKindWordMakesItsClassAndOnlyExactWordsCount) {
    const struct {
        const char16_t* word;
        bool (*is)(const GameObject*);
    } cases[] = {
        {u"Monster", Is<Monster>},
        {u"MonsterFire", Is<MonsterFire>},
        {u"Bullet", Is<Bullet>},
        {u"BulletComplex", Is<BulletComplex>},
        {u"Explosion", Is<Explosion>},
        {u"FormationWedge", Is<FormationWedge>},
        {u"FormationLine", Is<FormationLine>},
        {u"FormationCircle", Is<FormationCircle>},
        {u"FormationFan", Is<FormationFan>},
        {u"FormationWave", Is<FormationWave>},
        {u"BonusWeapon", Is<BonusWeapon>},
        {u"BonusBullet", Is<BonusBullet>},
        {u"BonusTime", Is<BonusTime>},
        {u"BonusLife", Is<BonusLife>},
        {u"BonusBomb", Is<BonusBomb>},
        {u"BonusScore", Is<BonusScore>},
        {u"MachineGround", Is<MachineGround>},
        {u"MachineFly", Is<MachineFly>},
        {u"MachineJump", Is<MachineJump>},
        {u"Bubble", Is<Bubble>},
        {u"Boss", Is<Boss>},
        {u"SuperBomb", Is<SuperBomb>},
        {u"FlyScore", Is<FlyScore>},
    };
    // Ties the table to a fixed number of kinds: a row that is added or dropped stops the build
    // until this number is changed with it.
    static_assert(std::size(cases) == 23);
    for (const auto& c : cases) {
        std::unique_ptr<GameObject> made = CreateObjectByKind(c.word);
        // The failure text is the length of the word, which narrows the row down without always
        // naming it: 4 can only be Boss, but 9 fits Explosion as well as BonusTime.
        EXPECT_TRUE(c.is(made.get())) << torvane::WString(c.word).size();
    }
    // Near misses show that the match neither ignores case, trims blanks nor accepts a prefix:
    // Formation begins five valid words but is none itself. Heroes and ColumnZone have collision
    // handlers of their own, yet no object is made from their names.
    for (const char16_t* word : {u"monster", u"Monster ", u"", u"Formation", u"Heroes", u"ColumnZone"}) {
        EXPECT_EQ(CreateObjectByKind(word), nullptr);
    }
}

}  // namespace
}  // namespace vendrask
