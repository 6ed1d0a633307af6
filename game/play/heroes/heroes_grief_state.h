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

// Dying: the column collapses while the platform falls sideways and down.
class HeroesGriefState : public State<Heroes> {
public:
    explicit HeroesGriefState(Heroes* heroes);
    void Update(torvane::Fixed dt) override;
    int GetNext() override;

private:
    int32_t phase_ = 0;
    torvane::FixedVector start_;
    torvane::FixedVector fall_;
    torvane::Node* platform_ = nullptr;
    torvane::Node* grief_ = nullptr;
};

}  // namespace vendrask
