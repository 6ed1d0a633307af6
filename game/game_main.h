#pragma once

#include <cstdint>
#include <deque>

#include "engine/app/event.h"
#include "engine/core/fixed.h"

namespace torvane {
class Application;
}

namespace vendrask {

class GameInterface;

// The game's main function: refuses a second instance, builds every
// singleton of the framework and the game, opens the window and runs the
// frame loop until the screens reach the exit screen.
void GameMain(torvane::Application& application);

// Seconds of ticks in 16.16; a frame over a tenth of a second advances the
// game by a hundredth only (a window drag, a slow load).
torvane::Fixed MeasureFrameTime(uint64_t ticksElapsed, float secondsPerTick);

// Takes every queued event off the front: a close request only sets the quit
// flag, every other event goes to the listeners.
void DispatchEvents(std::deque<torvane::EventPtr>& events, GameInterface& screens);

}  // namespace vendrask
