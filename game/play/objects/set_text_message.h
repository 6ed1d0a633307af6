#pragma once

#include <utility>

#include "engine/core/wstring.h"
#include "game/play/objects/message.h"

namespace vendrask {

// The text a floating score shows.
class SetTextMessage : public Message {
public:
    explicit SetTextMessage(torvane::WString text_value) : text(std::move(text_value)) {}

    bool DeliverTo(MessageReceiver* receiver) override;

    torvane::WString text;
};

}  // namespace vendrask
