/*
 * Sets off an explosion at a monster's position when it meets the box. Both monster callbacks lead
 * to Meet, which remembers whom it has met, so further collisions of the same monster do nothing.
 */
#include "game/play/level/column_zone.h"

#include <memory>

#include "game/play/level/level.h"
#include "game/play/objects/creature_house.h"

namespace vendrask {

ColumnZone::ColumnZone(const torvane::WString& explosion, const torvane::FrameRect& box)
    : box_(box), explosion_(explosion) {}

bool ColumnZone::Load(const torvane::XmlElement*) {
    return true;
}
void ColumnZone::Update(torvane::Fixed) {}
GameObject* ColumnZone::Clone() {
    return nullptr;
}
bool ColumnZone::IsAlive() {
    return true;
}
void ColumnZone::OnAddedToLevel() {}
const torvane::FrameRect* ColumnZone::GetCollisionBox() {
    return &box_;
}

void ColumnZone::OnCollideMonsterFire(GameObject* other, const torvane::FixedVector*) {
    Meet(other);
}
void ColumnZone::OnCollideMonster(GameObject* other, const torvane::FixedVector*) {
    Meet(other);
}

void ColumnZone::Collide(GameObject* other, const torvane::FixedVector* position) {
    other->OnCollideColumnZone(this, position);
}

void ColumnZone::Meet(GameObject* monster) {
    auto entry = seen_.Find(monster);
    // The address alone is not enough: a new monster at a reused address has another serial.
    if (!entry.IsEnd() && entry.GetValue() == monster->GetSerial()) return;
    // Recorded before the explosion is made, so a failed creation is not tried again.
    seen_[monster] = monster->GetSerial();
    std::unique_ptr<GameObject> explosion = CreateCreature(explosion_);
    if (!explosion) return;
    explosion->SetPosition(monster->GetPosition());
    // Without a level nothing is released, and the unique_ptr deletes the explosion.
    if (GetLevel() != nullptr) GetLevel()->AddObject(explosion.release());
}

}  // namespace vendrask
