#pragma once

#include "game/play/enemies/machine_jump.h"
#include "game/play/enemies/machine_states.h"

namespace vendrask {

// The jumping machine's volley: like the others, and before each further
// volley at the same stop it writes the volleys still to fire to the
// debugger output.
class MachineJumpFireState : public MachineFireState<MachineJump> {
public:
    explicit MachineJumpFireState(MachineJump* owner) : MachineFireState<MachineJump>(owner) {}

protected:
    void OnNextVolley() override;
};

}  // namespace vendrask
