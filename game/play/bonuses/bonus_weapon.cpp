/*
 * Implements the weapon pick-up: LoadKind stores Type and Time, and Activate, after the shared
 * activation, broadcasts them to the level, leaving it to the receivers to act on the message.
 */
#include "game/play/bonuses/bonus_weapon.h"

#include "engine/xml/xml_element.h"
#include "game/play/level/level.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/set_weapon_message.h"

namespace vendrask {

GameObject* BonusWeapon::Clone() {
    return new BonusWeapon(*this);
}

void BonusWeapon::LoadKind(const torvane::XmlElement& element) {
    ReadFixedKey(element, u"Time", time_);
    element.GetAttribute(u"Type", type_);
}

void BonusWeapon::Activate() {
    Bonus::Activate();
    if (!level_) return;
    SetWeaponMessage weapon(type_, time_);
    level_->Broadcast(&weapon);
}

}  // namespace vendrask
