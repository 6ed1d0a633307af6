#pragma once

#include "engine/core/fixed.h"

namespace vendrask {

// The slow-down a time message leaves on an enemy: a factor on the frame time
// and the seconds it still lasts. The seconds run down with the unscaled frame
// time, and the first frame that begins with none left restores the factor.
class TimeScale {
public:
    void Tick(torvane::Fixed dt) {
        if (left > torvane::Fixed()) {
            left -= dt;
        } else {
            factor = torvane::Fixed(1);
        }
    }
    void Set(torvane::Fixed koef, torvane::Fixed time) {
        factor = koef;
        left = time;
    }

    torvane::Fixed factor = torvane::Fixed(1);
    torvane::Fixed left;
};

}  // namespace vendrask
