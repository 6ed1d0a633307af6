#include "game/play/level/level_start_state.h"

#include "game/play/level/level.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

LevelStartState::LevelStartState(Level* level) : State(level, Level::StartState) {
    level->ShowLevelNumber(true);
}

int LevelStartState::GetNext() {
    const ViewManager* views = ViewManager::Instance();
    return views == nullptr || views->IsTransitionDone() ? Level::IntroState : id_;
}

}  // namespace vendrask
