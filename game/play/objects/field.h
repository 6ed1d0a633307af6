#pragma once

#include "engine/core/fixed_vector.h"

namespace vendrask {

// The rectangles centred on the origin in which bullets (and bubbles) and
// monsters (and machines) live; edges included. Without the constants there
// is no field, and nothing lies inside it.
bool InBulletField(const torvane::FixedVector& position);
bool InMonsterField(const torvane::FixedVector& position);

}  // namespace vendrask
