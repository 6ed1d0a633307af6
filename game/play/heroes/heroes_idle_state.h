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

// Between levels: the heroes rest out of any level, their look reset.
class HeroesIdleState : public State<Heroes> {
public:
    explicit HeroesIdleState(Heroes* heroes);
};

}  // namespace vendrask
