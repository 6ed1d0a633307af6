#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"

namespace vendrask {

// One player's progress between levels and between runs. A new profile has
// no progress yet (Life -1).
struct Profile {
    int32_t Life = -1;
    int32_t Score = 0;
    // Index of the level to play next in the level sequence.
    int32_t Level = 0;
    torvane::WString Name;
    torvane::WString Weapon;
    torvane::Fixed WeaponTime;
    torvane::Fixed WeaponTimeTotal;
    torvane::WString Bullet;
    torvane::Fixed BulletTime;
    torvane::Fixed BulletTimeTotal;
    int32_t SuperBomb = 0;
};

}  // namespace vendrask
