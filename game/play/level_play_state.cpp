/*
 * Ends play as won once no monsters and no bonuses remain, or at once when the debug flag is set.
 */
#include "game/play/level_play_state.h"

#include "game/play/level.h"

namespace vendrask {

LevelPlayState::LevelPlayState(Level* level) : State(level, Level::PlayState) {}

int LevelPlayState::GetNext() {
    if (Level::IsDebugFlagSet() || (owner_->GetMonstersLeft() == 0 && owner_->GetBonusesLeft() == 0)) {
        owner_->SetWon(true);
        return Level::EndPanelState;
    }
    return id_;
}

}  // namespace vendrask
