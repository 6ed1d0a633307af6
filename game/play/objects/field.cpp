/*
 * Tests positions against the bullet and monster fields, whose sizes are worked out from the
 * constants on each call.
 */
#include "game/play/objects/field.h"

#include "engine/core/frame_rect.h"
#include "game/shell/data/constants.h"

namespace vendrask {

namespace {

bool InField(const torvane::FixedVector& position, torvane::Fixed width, torvane::Fixed height) {
    return torvane::FrameRect(torvane::FixedVector(), torvane::FixedVector(width, height)).Contains(position);
}

}  // namespace

bool InBulletField(const torvane::FixedVector& position) {
    const Constants* constants = Constants::Instance();
    if (constants == nullptr) return false;
    // Only the distance between the limits matters, not where they lie: limits of 10 and 110 give
    // a width of 100, so x may run from -50 to 50.
    return InField(position, constants->BulletsXmax - constants->BulletsXmin,
                   constants->BulletsYmax - constants->BulletsYmin);
}

bool InMonsterField(const torvane::FixedVector& position) {
    const Constants* constants = Constants::Instance();
    if (constants == nullptr) return false;
    return InField(position, constants->MonstersXmax - constants->MonstersXmin,
                   constants->MonstersYmax - constants->MonstersYmin);
}

}  // namespace vendrask
