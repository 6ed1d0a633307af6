#pragma once

#include "engine/core/fixed.h"

namespace vendrask {

// One shrinking piece of the columns and grid transitions.
struct TransitionCell {
    torvane::Fixed sourceX;
    torvane::Fixed sourceY;
    torvane::Fixed width;
    torvane::Fixed height;
    torvane::Fixed centreX;  // on the screen, the centre of the source
    torvane::Fixed centreY;
    torvane::Fixed scale;
    torvane::Fixed rate;  // scale lost per second
};

}  // namespace vendrask
