#pragma once

#include "engine/core/fixed.h"

namespace torvane {

// One living particle: position in back-buffer pixels (y downwards), velocity
// in pixels per second, and each animated value with its rate per second.
struct Particle {
    Fixed x, y;
    Fixed velocityX, velocityY;
    Fixed lifetime;
    Fixed alpha, alphaRate;
    Fixed angle, spinRate;
    Fixed size, sizeRate;
    Fixed frame, frameSpeed;
};

}  // namespace torvane
