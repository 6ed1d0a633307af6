#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/fixed_vector.h"
#include "game/shell/state/state.h"

namespace torvane {
class Node;
}

namespace vendrask {

class Heroes;

// Playing: the cursor shows, and the mouse and the timers act.
class HeroesPlayState : public State<Heroes> {
public:
    explicit HeroesPlayState(Heroes* heroes);
    void Update(torvane::Fixed dt) override;
    int GetNext() override;
};

}  // namespace vendrask
