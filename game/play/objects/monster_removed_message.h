#pragma once

#include <cstdint>

#include "game/play/objects/message.h"

namespace vendrask {

// Broadcast by the destructors of enemies, bonuses and the heroes' bullets
// for the level's statistics. The flag says the object was killed, collected
// or (for a bullet) stopped by a collision rather than by leaving the field.
class MonsterRemovedMessage : public Message {
public:
    // Kinds of removed object.
    static constexpr int32_t KindMonster = 0;
    static constexpr int32_t KindBonus = 1;
    static constexpr int32_t KindHeroBullet = 2;

    MonsterRemovedMessage(bool flag_value, int32_t kind_value) : flag(flag_value), kind(kind_value) {}

    bool DeliverTo(MessageReceiver* receiver) override;

    bool flag;
    int32_t kind;
};

}  // namespace vendrask
