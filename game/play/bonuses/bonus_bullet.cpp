/*
 * Implements the bullet pick-up: LoadKind stores Type and Time, and Activate, after the shared
 * activation, broadcasts them in a message that lives on the stack for the length of the call.
 */
#include "game/play/bonuses/bonus_bullet.h"

#include "engine/xml/xml_element.h"
#include "game/play/level/level.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/set_bullet_message.h"

namespace vendrask {

GameObject* BonusBullet::Clone() {
    return new BonusBullet(*this);
}

void BonusBullet::LoadKind(const torvane::XmlElement& element) {
    ReadFixedKey(element, u"Time", time_);
    element.GetAttribute(u"Type", type_);
}

void BonusBullet::Activate() {
    Bonus::Activate();
    if (!level_) return;
    SetBulletMessage bullet(type_, time_);
    level_->Broadcast(&bullet);
}

}  // namespace vendrask
