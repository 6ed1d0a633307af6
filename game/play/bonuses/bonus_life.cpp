#include "game/play/bonuses/bonus_life.h"

#include <cstdint>

#include "engine/xml/xml_element.h"
#include "game/play/heroes/heroes.h"
#include "game/play/level/level.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/kind_keys.h"

namespace vendrask {

GameObject* BonusLife::Clone() {
    return new BonusLife(*this);
}

void BonusLife::LoadKind(const torvane::XmlElement& element) {
    ReadIntKey(element, u"Life", life_);
}

void BonusLife::Activate() {
    Bonus::Activate();
    if (!level_) return;
    Heroes* heroes = level_->GetHeroes();
    if (!heroes) return;
    // The one life without a negative twin is taken as the largest damage
    // instead: a life this low hurts, as any negative life does, and kills.
    DamageMessage change(life_ == INT32_MIN ? INT32_MAX : -life_);
    heroes->OnDamage(&change);
}

}  // namespace vendrask
