#pragma once

#include <cstdint>

#include "engine/core/frame_rect.h"
#include "engine/core/hash_map.h"
#include "engine/core/wstring.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

// The invisible box over the heroes' column: every monster that moves into
// it sets off one explosion there, once per monster.
class ColumnZone : public GameObject {
public:
    ColumnZone(const torvane::WString& explosion, const torvane::FrameRect& box);

    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    // Never a prototype.
    GameObject* Clone() override;
    bool IsHeroesOwn() const override { return true; }
    bool IsAlive() override;
    void OnAddedToLevel() override;
    const torvane::FrameRect* GetCollisionBox() override;

    void OnCollideMonsterFire(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideMonster(GameObject* other, const torvane::FixedVector* position) override;
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

private:
    void Meet(GameObject* monster);

    torvane::FrameRect box_;
    torvane::WString explosion_;
    // The monsters met so far, by address, with the serial that tells a
    // monster from a later one made at the same address.
    torvane::PointerHashMap<uint64_t> seen_{500};
};

}  // namespace vendrask
