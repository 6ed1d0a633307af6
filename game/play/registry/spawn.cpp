/*
 * Helpers through which enemies and other objects reach the level, the heroes and bullets without
 * including their classes. Spawning clones a prototype, places it and hands it to the level; the
 * floating score builds on that and then sends its text. The rest are small queries and arithmetic
 * on raw 16.16 values.
 */
#include "game/play/objects/spawn.h"

#include "game/play/heroes/heroes.h"
#include "game/play/level/level.h"
#include "game/play/objects/collect_monsters_message.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/game_object.h"
#include "game/play/objects/set_text_message.h"
#include "game/play/weapons/bullet.h"

namespace vendrask {

// The cast is unchecked: pass only the message that OnCollectMonsters received.
bool JoinCollected(Message* collect, GameObject* self, bool alive) {
    if (!alive) return false;
    static_cast<CollectMonstersMessage*>(collect)->monsters.push_back(self);
    return true;
}

// `bullet` must really be a Bullet; through the base pointer, GetOwner would mean the owner
// object, not the side.
BulletHit ReadBullet(GameObject* bullet) {
    auto* shot = static_cast<Bullet*>(bullet);
    return {shot->GetOwner() == Bullet::OwnerHeroes, shot->GetDamage()};
}

void AddHeroesScore(Level* level, int32_t score) {
    if (level != nullptr && level->GetHeroes() != nullptr) level->GetHeroes()->AddScore(score);
}

GameObject* SpawnAt(Level* level, const torvane::WString& prototype, const torvane::FixedVector& place) {
    if (level == nullptr) return nullptr;
    std::unique_ptr<GameObject> object = CreateCreature(prototype);
    if (object == nullptr) return nullptr;
    // Placed before AddObject, so the object joins the level already at `place`.
    object->SetPosition(&place);
    GameObject* added = object.release();
    return level->AddObject(added) ? added : nullptr;
}

void SpawnFlyScore(Level* level, const torvane::WString& prototype, const torvane::FixedVector& place,
                   int32_t score) {
    GameObject* score_object = SpawnAt(level, prototype, place);
    if (score_object == nullptr) return;
    SetTextMessage message(torvane::IntToText(score, 10));
    score_object->OnSetText(&message);
}

torvane::FixedVector Midpoint(const torvane::FixedVector& a, const torvane::FixedVector& b) {
    return {torvane::Fixed::FromRaw((a.x + b.x).raw / 2), torvane::Fixed::FromRaw((a.y + b.y).raw / 2)};
}

// Durability 200 with 150 left: 50 << 32 over 200 << 16 gives raw 16384, or 0.25; with -50 left it
// gives 1.25.
torvane::Fixed DamageFraction(int32_t durability, int32_t durability_left) {
    if (durability == 0) return torvane::Fixed(1);
    const int64_t taken = int64_t{durability} - durability_left;
    // The 64-bit product wraps for damage beyond 32 bits, as the division it feeds expects.
    const int64_t scaled = static_cast<int64_t>(static_cast<uint64_t>(taken) << 32);
    return torvane::Fixed::FromRaw(scaled / (int64_t{durability} << 16));
}

}  // namespace vendrask
