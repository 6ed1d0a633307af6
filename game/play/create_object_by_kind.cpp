/*
 * Turns a kind word into a new object by searching a fixed table that pairs words with factory
 * functions. The object comes back default-constructed, so the caller still has to load its data.
 */
#include <vector>

#include "game/play/bonus_bullet.h"
#include "game/play/bonus_time.h"
#include "game/play/bonus_weapon.h"
#include "game/play/boss.h"
#include "game/play/bubble.h"
#include "game/play/creature_house.h"
#include "game/play/game_object.h"
#include "game/play/machine_fly.h"
#include "game/play/machine_ground.h"
#include "game/play/machine_jump.h"
#include "game/play/super_bomb.h"

namespace vendrask {

namespace {

// Gives each kind a factory with the same signature, so the table can hold plain function
// pointers.
template <class Kind>
[[maybe_unused]] std::unique_ptr<GameObject> Make() {
    return std::make_unique<Kind>();
}

struct KindEntry {
    const char16_t* word;
    std::unique_ptr<GameObject> (*make)();
};

// In the order the words are compared; each kind's data is read by its Load.
const std::vector<KindEntry>& Kinds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<KindEntry> kinds = {
        {u"BonusWeapon", &Make<BonusWeapon>},
        {u"BonusBullet", &Make<BonusBullet>},
        {u"BonusTime", &Make<BonusTime>},
        {u"MachineGround", &Make<MachineGround>},
        {u"MachineFly", &Make<MachineFly>},
        {u"MachineJump", &Make<MachineJump>},
        {u"Bubble", &Make<Bubble>},
        {u"Boss", &Make<Boss>},
        {u"SuperBomb", &Make<SuperBomb>},
    };
    return kinds;
}

}  // namespace

std::unique_ptr<GameObject> CreateObjectByKind(const torvane::WString& kind) {
    for (const KindEntry& entry : Kinds()) {
        if (kind == entry.word) return entry.make();
    }
    // An unknown word gives null, which callers must check.
    return nullptr;
}

}  // namespace vendrask
