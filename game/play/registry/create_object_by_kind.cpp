/*
 * Turns a kind word into a new, default-constructed game object. A table pairs the words with
 * maker functions, and the lookup walks it and calls the maker of the matching row. The caller
 * owns the result, which has read no data yet: its Load must run before it holds its kind's
 * values. A new kind needs its include and a row here, while the lookup stays as it is.
 */
#include <vector>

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
#include "game/play/objects/creature_house.h"
#include "game/play/objects/game_object.h"
#include "game/play/weapons/bullet.h"
#include "game/play/weapons/bullet_complex.h"
#include "game/play/weapons/super_bomb.h"

namespace vendrask {

namespace {

// Gives every class a maker of one signature, so that all fit the same function pointer. Kind
// needs a default constructor and GameObject as a public base, or the returned pointer does not
// convert.
template <class Kind>
std::unique_ptr<GameObject> Make() {
    return std::make_unique<Kind>();
}

// Keeps the bare pointer to the word, so the text must outlive the table, as string literals do.
struct KindEntry {
    const char16_t* word;
    std::unique_ptr<GameObject> (*make)();
};

// In the order the words are compared; each kind's data is read by its Load.
const std::vector<KindEntry>& Kinds() {
    // Built on the first call and shared by later ones.
    static const std::vector<KindEntry> kinds = {
        {u"Monster", &Make<Monster>},
        {u"MonsterFire", &Make<MonsterFire>},
        {u"Bullet", &Make<Bullet>},
        {u"BulletComplex", &Make<BulletComplex>},
        {u"Explosion", &Make<Explosion>},
        {u"FormationWedge", &Make<FormationWedge>},
        {u"FormationLine", &Make<FormationLine>},
        {u"FormationCircle", &Make<FormationCircle>},
        {u"FormationFan", &Make<FormationFan>},
        {u"FormationWave", &Make<FormationWave>},
        {u"BonusWeapon", &Make<BonusWeapon>},
        {u"BonusBullet", &Make<BonusBullet>},
        {u"BonusTime", &Make<BonusTime>},
        {u"BonusLife", &Make<BonusLife>},
        {u"BonusBomb", &Make<BonusBomb>},
        {u"BonusScore", &Make<BonusScore>},
        {u"MachineGround", &Make<MachineGround>},
        {u"MachineFly", &Make<MachineFly>},
        {u"MachineJump", &Make<MachineJump>},
        {u"Bubble", &Make<Bubble>},
        {u"Boss", &Make<Boss>},
        {u"SuperBomb", &Make<SuperBomb>},
        {u"FlyScore", &Make<FlyScore>},
    };
    return kinds;
}

}  // namespace

std::unique_ptr<GameObject> CreateObjectByKind(const torvane::WString& kind) {
    // Whole words are compared: "MonsterFire" fails on the "Monster" row and matches the next.
    for (const KindEntry& entry : Kinds()) {
        if (kind == entry.word) return entry.make();
    }
    // An unknown word gives null, which the caller has to check.
    return nullptr;
}

}  // namespace vendrask
