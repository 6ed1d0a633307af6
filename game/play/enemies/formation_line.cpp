/*
 * Lays creatures out at even steps from a start point set back from the birth point; the inherited
 * Move then carries the row.
 */
#include "game/play/enemies/formation_line.h"

#include "game/play/objects/creature_keys.h"
#include "game/play/objects/kind_keys.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

bool FormationLine::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    ReadFixedKey(*element, u"DirectionX", direction_.x);
    ReadFixedKey(*element, u"DirectionY", direction_.y);
    ReadFixedKey(*element, u"Delta", delta_);
    return Formation::Load(element);
}

GameObject* FormationLine::Clone() {
    return new FormationLine(*this);
}

void FormationLine::Spawn() {
    if (count_ < 1 || !PrepareBirth()) return;
    const FixedVector step = FixedVector::Scale(direction_, delta_);
    const FixedVector total = FixedVector::Scale(step, Fixed(count_));
    // With direction (1, 0), Delta 20 and four creatures, the x offsets are -80, -60, -40 and -20;
    // with direction (0, 1), the y offsets are -40, -20, 0 and 20.
    const int32_t back = total.x > total.y ? count_ : count_ / 2;
    const FixedVector first = position_ - FixedVector::Scale(step, Fixed(back));
    for (int32_t i = 0; i < count_; ++i) SpawnCreature(first + FixedVector::Scale(step, Fixed(i)));
}

}  // namespace vendrask
