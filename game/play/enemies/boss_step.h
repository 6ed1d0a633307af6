#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/fixed_vector.h"
#include "engine/core/wstring.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

// One phase of a boss fight: the points it walks between at its speed, which
// of them it fires at and which send it on to a random point, the bullet kind
// it fires, and the durability below which it moves on to the next step.
struct BossStep {
    // The entry of an index beyond the end is the last one; a step without
    // points answers the origin, no fire and no random choice.
    bool GetFire(size_t index) const;
    bool GetRandom(size_t index) const;
    torvane::FixedVector GetPoint(size_t index) const;
    size_t GetPointCount() const { return points.size(); }

    torvane::WString bulletType;
    torvane::Fixed durability;
    torvane::Fixed speed;
    std::vector<bool> fire;
    std::vector<bool> random;
    std::vector<torvane::FixedVector> points;
};

// Screen pixels (origin top left, y down) to level coordinates (origin at the
// screen centre, y up), with the halves of the screen size in whole pixels.
torvane::FixedVector ScreenToLevel(torvane::Fixed x, torvane::Fixed y, int32_t screen_width,
                                   int32_t screen_height);

}  // namespace vendrask
