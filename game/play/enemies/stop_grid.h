#pragma once

#include "engine/core/fixed.h"

namespace vendrask {

class Machine;

// Where a machine that travels along x stops next: a random x in its range
// while steps are left (stepsLeft >= 0), else twice the birth x, moved onto
// the grid of `step` through the machine's x, at or below the drawn value.
// The direction is the sign of the whole number of steps: -1, 0 or +1. A
// step of 0 makes no grid: the drawn value itself, and the sign of the way
// there.
struct StopOnGrid {
    torvane::Fixed target;
    torvane::Fixed direction;
};
StopOnGrid NextStopAlongX(const Machine& machine, torvane::Fixed step);

// The flying machine's stop: on the grid of `step` through y, at or above the
// drawn height and less than one step above it; with a step of 0, the drawn
// height itself.
torvane::Fixed StopAtOrAbove(torvane::Fixed y, torvane::Fixed drawn, torvane::Fixed step);

// A leg at this speed gets nowhere in a frame of dt (a speed of 0 or below,
// or one too small to move in a frame): it would never arrive and leave the
// machine standing for good, so it counts as done at once.
bool LegStalls(torvane::Fixed speed, torvane::Fixed dt);

// Arrived when moving right and at or past the target, or when moving left
// or standing and at or before it (so a zero-step leg arrives at once).
bool ArrivedAlongX(torvane::Fixed x, torvane::Fixed direction, torvane::Fixed target);

}  // namespace vendrask
