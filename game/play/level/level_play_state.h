#pragma once

#include "game/shell/state/state.h"

namespace vendrask {

class Level;

// Play goes on while the heroes live and monsters or bonuses are left.
class LevelPlayState : public State<Level> {
public:
    explicit LevelPlayState(Level* level);

    int GetNext() override;
};

}  // namespace vendrask
