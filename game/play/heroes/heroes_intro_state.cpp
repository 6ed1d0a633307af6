/*
 * Fills life, plays the intro from its start and hands over to play when it ends.
 */
#include "game/play/heroes/heroes_intro_state.h"

#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_info.h"

namespace vendrask {

using torvane::Fixed;

HeroesIntroState::HeroesIntroState(Heroes* heroes) : State<Heroes>(heroes, Heroes::IntroState) {
    heroes->SetCursorVisible(false);
    if (heroes->intro_) heroes->intro_->SetProgress(Fixed());
    heroes->life_ = heroes->maxLife_;
    if (GameInfo* info = heroes->Display()) info->SetLife(heroes->LifeFraction(heroes->life_));
}

void HeroesIntroState::Update(Fixed dt) {
    if (owner_->intro_) owner_->intro_->AdvanceClamped(dt);
    // The bar's animation runs from full to empty: full life is progress 0, a quarter left is
    // 0.75.
    if (owner_->lifeBar_) owner_->lifeBar_->SetProgress(Fixed(1) - owner_->LifeFraction(owner_->life_));
}

int HeroesIntroState::GetNext() {
    const torvane::Animation* intro = owner_->intro_.get();
    // Without an intro animation, play follows at the first call.
    return !intro || intro->GetTime() == intro->GetDuration() ? Heroes::PlayState : Heroes::IntroState;
}

}  // namespace vendrask
