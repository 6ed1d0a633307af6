#pragma once

#include "engine/core/fixed.h"
#include "game/shell/state/state.h"

namespace vendrask {

class Level;

// Brings the heroes into the level and plays the intro.
class LevelIntroState : public State<Level> {
public:
    explicit LevelIntroState(Level* level);

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
};

}  // namespace vendrask
