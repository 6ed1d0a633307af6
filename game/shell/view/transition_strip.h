#pragma once

#include "engine/core/fixed.h"

namespace vendrask {

// One strip of the sliding-strips transition; all in pixels.
struct TransitionStrip {
    torvane::Fixed sourceX;
    torvane::Fixed sourceY;
    torvane::Fixed width;
    torvane::Fixed height;
    torvane::Fixed directionX;
    torvane::Fixed directionY;
    torvane::Fixed x;
    torvane::Fixed y;
    torvane::Fixed speed;  // per second
};

}  // namespace vendrask
