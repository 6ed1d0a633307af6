#pragma once

#include <utility>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "game/play/objects/message.h"

namespace vendrask {

// A bullet prototype name to fire, and the seconds the kind lasts.
class SetBulletMessage : public Message {
public:
    SetBulletMessage(torvane::WString kind_value, torvane::Fixed time_value)
        : kind(std::move(kind_value)), time(time_value) {}

    bool DeliverTo(MessageReceiver* receiver) override;

    torvane::WString kind;
    torvane::Fixed time;
};

}  // namespace vendrask
