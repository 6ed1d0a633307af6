/*
 * Implements the score pick-up: LoadKind stores the points, and Activate hands them to the level's
 * heroes after the shared activation, or stops quietly if there are none.
 */
#include "game/play/bonuses/bonus_score.h"

#include "engine/xml/xml_element.h"
#include "game/play/heroes/heroes.h"
#include "game/play/level/level.h"
#include "game/play/objects/kind_keys.h"

namespace vendrask {

GameObject* BonusScore::Clone() {
    return new BonusScore(*this);
}

void BonusScore::LoadKind(const torvane::XmlElement& element) {
    ReadIntKey(element, u"Score", score_);
}

void BonusScore::Activate() {
    Bonus::Activate();
    if (!level_) return;
    Heroes* heroes = level_->GetHeroes();
    if (!heroes) return;
    heroes->AddScore(score_);
}

}  // namespace vendrask
