/*
 * Implements a pick-up that adds its loaded Score to the heroes' score after the shared
 * activation; without a level or heroes the points go nowhere.
 */
#include "game/play/bonus_score.h"

#include "engine/xml/xml_element.h"
#include "game/play/heroes.h"
#include "game/play/kind_keys.h"
#include "game/play/level.h"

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
