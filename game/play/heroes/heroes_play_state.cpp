/*
 * Places and shows the cursor on entry, then passes the life left to the display and the life bar
 * on each update.
 */
#include "game/play/heroes/heroes_play_state.h"

#include <algorithm>

#include "framework/scene/node.h"
#include "framework/scene/scene_keys.h"
#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_info.h"

namespace vendrask {

using torvane::Fixed;

HeroesPlayState::HeroesPlayState(Heroes* heroes) : State<Heroes>(heroes, Heroes::PlayState) {
    // Without a platform node there is no height to start from, so the cursor and position_ stay
    // as they were.
    if (!heroes->platformNode_) return;
    const torvane::FixedVector platform = heroes->platformNode_->GetWorldPosition();
    if (torvane::Node* cursor = heroes->cursorNode_) {
        cursor->SetFixed(torvane::Key(torvane::SceneKey::Xpos), Fixed());
        cursor->SetFixed(torvane::Key(torvane::SceneKey::Ypos), platform.y);
    }
    heroes->SetCursorVisible(true);
    heroes->position_ = platform;
}

void HeroesPlayState::Update(Fixed dt) {
    (void)dt;
    // The display takes no negative fraction, so a life of -5 is passed on as 0.
    if (GameInfo* info = owner_->Display()) info->SetLife(owner_->LifeFraction(std::max(owner_->life_, 0)));
    if (owner_->lifeBar_) owner_->lifeBar_->SetProgress(Fixed(1) - owner_->LifeFraction(owner_->life_));
}

// Play does not end itself; leaving it takes a state change from outside.
int HeroesPlayState::GetNext() {
    return Heroes::PlayState;
}

}  // namespace vendrask
