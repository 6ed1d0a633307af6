#pragma once

#include <cstdint>

#include "engine/core/fixed_vector.h"
#include "engine/core/wstring.h"

// What the families share to reach the heroes, the level and bullets; defined
// in game/play/registry, above the families.

namespace vendrask {

class GameObject;
class Level;

class Message;

// An enemy joins the super bomb's (or F11's) list while it is alive.
bool JoinCollected(Message* collect, GameObject* self, bool alive);

// What a bullet that meets an enemy brings: whether the heroes fired it, and
// its damage.
struct BulletHit {
    bool heroes;
    int32_t damage;
};
BulletHit ReadBullet(GameObject* bullet);

// The heroes of the level add a destroyed enemy's score.
void AddHeroesScore(Level* level, int32_t score);

// A clone of the named prototype placed at `place` and added to the level;
// null, with nothing added, when the registry has no such prototype.
GameObject* SpawnAt(Level* level, const torvane::WString& prototype, const torvane::FixedVector& place);

// The floating score of a destroyed enemy: spawned like SpawnAt, then told
// its text directly, the score in decimal.
void SpawnFlyScore(Level* level, const torvane::WString& prototype, const torvane::FixedVector& place,
                   int32_t score);

// Halfway between two points, each coordinate of the sum halved toward zero:
// where a hit that does not destroy shows its explosion.
torvane::FixedVector Midpoint(const torvane::FixedVector& a, const torvane::FixedVector& b);

// The damage taken as a fraction of the full durability, in 16.16 (1.0 once
// destroyed, more when the last hit went past 0): the time the progress
// animation shows. A durability of 0 counts as fully damaged.
torvane::Fixed DamageFraction(int32_t durability, int32_t durability_left);

}  // namespace vendrask
