/*
 * Implements the time pick-up: LoadKind stores a factor and a duration, and Activate, after the
 * shared activation, broadcasts both to the level; without a level nothing is sent.
 */
#include "game/play/bonuses/bonus_time.h"

#include "engine/xml/xml_element.h"
#include "game/play/level/level.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/time_scale_message.h"

namespace vendrask {

GameObject* BonusTime::Clone() {
    return new BonusTime(*this);
}

void BonusTime::LoadKind(const torvane::XmlElement& element) {
    ReadFixedKey(element, u"Koef", koef_);
    ReadFixedKey(element, u"Time", time_);
}

void BonusTime::Activate() {
    Bonus::Activate();
    if (!level_) return;
    TimeScaleMessage scale(koef_, time_);
    level_->Broadcast(&scale);
}

}  // namespace vendrask
