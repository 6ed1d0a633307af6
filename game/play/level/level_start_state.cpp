#include "game/play/level/level_start_state.h"

#include "game/play/level/level.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

LevelStartState::LevelStartState(Level* level) : State(level, Level::StartState) {
    level->ShowLevelNumber(true);
}

int LevelStartState::GetNext() {
    // Nothing of an unreadable level can be played, so nothing can be won.
    if (!owner_->IsReadable()) return Level::FinishedState;
    const ViewManager* views = ViewManager::Instance();
    return views == nullptr || views->IsTransitionDone() ? Level::IntroState : id_;
}

}  // namespace vendrask
