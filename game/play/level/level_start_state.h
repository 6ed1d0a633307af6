#pragma once

#include "game/shell/state/state.h"

namespace vendrask {

class Level;

// Shows the level number until the screen transition is over.
class LevelStartState : public State<Level> {
public:
    explicit LevelStartState(Level* level);

    int GetNext() override;
};

}  // namespace vendrask
