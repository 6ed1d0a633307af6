#pragma once

#include "engine/core/fixed.h"
#include "game/play/objects/time_scale_message.h"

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
    // A time message reaches an enemy: taken only while it is alive.
    bool Take(Message* message, bool alive) {
        if (!alive) return false;
        const auto* scale = static_cast<TimeScaleMessage*>(message);
        Set(scale->koef, scale->time);
        return true;
    }

    torvane::Fixed factor = torvane::Fixed(1);
    torvane::Fixed left;
};

}  // namespace vendrask
