#include "game/play/enemies/formation_wedge.h"

#include "game/play/objects/creature_keys.h"
#include "game/play/objects/kind_keys.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

bool FormationWedge::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    ReadFixedKey(*element, u"DeltaX", deltaX_);
    ReadFixedKey(*element, u"DeltaY", deltaY_);
    const bool loaded = Formation::Load(element);
    if (count_ % 2 == 0) --count_;
    return loaded;
}

GameObject* FormationWedge::Clone() {
    return new FormationWedge(*this);
}

void FormationWedge::Spawn() {
    if (!PrepareBirth()) return;
    const FixedVector tip = position_;
    SpawnCreature(tip);
    int32_t left = count_ - 1;
    for (int32_t k = 1; k <= (count_ - 1) / 2 && left > 1; ++k) {
        const Fixed x = Fixed::FromRaw(deltaX_.raw * k);
        const Fixed y = Fixed::FromRaw(deltaY_.raw * k);
        SpawnCreature(tip + FixedVector(x, y));
        SpawnCreature(tip + FixedVector(x, -y));
        left -= 2;
    }
}

}  // namespace vendrask
