/*
 * Rewinds and plays the win animation with the cursor hidden and the weapon no longer firing, then
 * raises finished_ and stays in this state.
 */
#include "game/play/heroes/heroes_finish_state.h"

#include "game/play/heroes/heroes.h"
#include "game/play/weapons/weapon.h"

namespace vendrask {

using torvane::Fixed;

HeroesFinishState::HeroesFinishState(Heroes* heroes) : State<Heroes>(heroes, Heroes::FinishState) {
    heroes->SetCursorVisible(false);
    if (heroes->weapon_) heroes->weapon_->SetFiring(false);
    if (heroes->win_) heroes->win_->SetProgress(Fixed());
    if (heroes->weapon_) heroes->weapon_->RewindWin(true);
}

void HeroesFinishState::Update(Fixed dt) {
    if (owner_->win_) owner_->win_->AdvanceClamped(dt);
}

int HeroesFinishState::GetNext() {
    const torvane::Animation* win = owner_->win_.get();
    // A missing win animation counts as played. The exact comparison relies on the clamped advance
    // stopping at the duration.
    if (!win || win->GetTime() == win->GetDuration()) owner_->finished_ = true;
    return Heroes::FinishState;
}

}  // namespace vendrask
