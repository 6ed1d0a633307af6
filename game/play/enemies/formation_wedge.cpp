/*
 * Places a tip at the birth point and mirrored pairs behind or ahead of it, by the sign of
 * deltaX_; the inherited Move then carries them.
 */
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
    // Must run before the adjustment below, because it is what reads and bounds count_.
    const bool loaded = Formation::Load(element);
    // A tip and pairs: an even count loses one. A count of 0 stays 0.
    if (count_ > 0 && count_ % 2 == 0) --count_;
    return loaded;
}

GameObject* FormationWedge::Clone() {
    return new FormationWedge(*this);
}

void FormationWedge::Spawn() {
    if (count_ < 1 || !PrepareBirth()) return;
    const FixedVector tip = position_;
    SpawnCreature(tip);
    int32_t left = count_ - 1;
    // With a count of 5, DeltaX -20 and DeltaY 15, the pairs sit at (-20, 15), (-20, -15), (-40,
    // 30) and (-40, -30) from the tip.
    for (int32_t k = 1; k <= (count_ - 1) / 2 && left > 1; ++k) {
        const Fixed x = deltaX_ * Fixed(k);
        const Fixed y = deltaY_ * Fixed(k);
        SpawnCreature(tip + FixedVector(x, y));
        SpawnCreature(tip + FixedVector(x, -y));
        left -= 2;
    }
}

}  // namespace vendrask
