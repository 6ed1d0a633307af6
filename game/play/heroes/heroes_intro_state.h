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

// The level's intro: the intro plays and life is full.
class HeroesIntroState : public State<Heroes> {
public:
    explicit HeroesIntroState(Heroes* heroes);
    void Update(torvane::Fixed dt) override;
    int GetNext() override;
};

}  // namespace vendrask
