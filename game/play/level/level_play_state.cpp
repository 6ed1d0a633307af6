/*
 * Holds the level in play until it is lost or cleared, and records the result before handing over
 * to the end panel.
 */
#include "game/play/level/level_play_state.h"

#include "game/play/heroes/heroes.h"
#include "game/play/level/level.h"

namespace vendrask {

LevelPlayState::LevelPlayState(Level* level) : State(level, Level::PlayState) {}

int LevelPlayState::GetNext() {
    // Without heroes (only in tests) nobody can die.
    Heroes* heroes = owner_->GetHeroes();
    // Tested before the win, so heroes who die as the last monster falls still lose.
    if (heroes != nullptr && !heroes->IsAlive()) {
        owner_->SetWon(false);
        return Level::EndPanelState;
    }
    if (Level::IsDebugFlagSet() || (owner_->GetMonstersLeft() == 0 && owner_->GetBonusesLeft() == 0)) {
        owner_->SetWon(true);
        return Level::EndPanelState;
    }
    return id_;
}

}  // namespace vendrask
