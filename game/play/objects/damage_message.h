#pragma once

#include <cstdint>

#include "game/play/objects/message.h"

namespace vendrask {

// Damage to take; a negative value heals.
class DamageMessage : public Message {
public:
    explicit DamageMessage(int32_t damage_value) : damage(damage_value) {}

    bool DeliverTo(MessageReceiver* receiver) override;

    int32_t damage;
};

}  // namespace vendrask
