/*
 * Rewinds the intro and gives the level to the heroes on entry, then advances the intro until it
 * has run out and play can begin.
 */
#include "game/play/level/level_intro_state.h"

#include "game/play/heroes/heroes.h"
#include "game/play/level/level.h"

namespace vendrask {

using torvane::Fixed;

LevelIntroState::LevelIntroState(Level* level) : State(level, Level::IntroState) {
    if (level->GetIntro() != nullptr) level->GetIntro()->SetTime(Fixed());
    Heroes* heroes = level->GetHeroes();
    if (heroes != nullptr) {
        heroes->SetLevel(level);
        heroes->RestoreProgress();
    }
}

void LevelIntroState::Update(Fixed dt) {
    if (owner_->GetIntro() != nullptr) owner_->GetIntro()->AdvanceClamped(dt);
}

int LevelIntroState::GetNext() {
    const torvane::Animation* intro = owner_->GetIntro();
    // A level without an intro passes at once; otherwise the equality relies on AdvanceClamped
    // stopping exactly at the duration.
    if (intro != nullptr && intro->GetTime() != intro->GetDuration()) return id_;
    owner_->ShowLevelNumber(false);
    return Level::PlayState;
}

}  // namespace vendrask
