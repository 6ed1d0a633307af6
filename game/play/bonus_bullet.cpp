/*
 * Implements a pick-up that reads Type and Time from its element and, once collected, runs the
 * shared bonus activation and then broadcasts both to the level as a bullet message.
 */
#include "game/play/bonus_bullet.h"

#include "engine/xml/xml_element.h"
#include "game/play/kind_keys.h"
#include "game/play/level.h"
#include "game/play/set_bullet_message.h"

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
