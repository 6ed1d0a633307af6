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

// The level was won: the win animations play.
class HeroesFinishState : public State<Heroes> {
public:
    explicit HeroesFinishState(Heroes* heroes);
    void Update(torvane::Fixed dt) override;
    int GetNext() override;
};

}  // namespace vendrask
