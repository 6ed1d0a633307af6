/*
 * Implements a pick-up that runs the shared activation and then adds one bomb, provided there is a
 * level with heroes.
 */
#include "game/play/bonuses/bonus_bomb.h"

#include "engine/xml/xml_element.h"
#include "game/play/heroes/heroes.h"
#include "game/play/level/level.h"

namespace vendrask {

GameObject* BonusBomb::Clone() {
    return new BonusBomb(*this);
}

void BonusBomb::Activate() {
    Bonus::Activate();
    if (!level_) return;
    Heroes* heroes = level_->GetHeroes();
    if (!heroes) return;
    heroes->AddBombs(1);
}

}  // namespace vendrask
