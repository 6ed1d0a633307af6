#pragma once

#include <utility>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "game/play/objects/message.h"

namespace vendrask {

// A weapon name to use, and the seconds the weapon lasts.
class SetWeaponMessage : public Message {
public:
    SetWeaponMessage(torvane::WString kind_value, torvane::Fixed time_value)
        : kind(std::move(kind_value)), time(time_value) {}

    bool DeliverTo(MessageReceiver* receiver) override;

    torvane::WString kind;
    torvane::Fixed time;
};

}  // namespace vendrask
