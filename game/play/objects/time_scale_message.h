#pragma once

#include "engine/core/fixed.h"
#include "game/play/objects/message.h"

namespace vendrask {

// Slows (or speeds) time: koef is the factor, time the seconds it lasts.
class TimeScaleMessage : public Message {
public:
    TimeScaleMessage(torvane::Fixed koef_value, torvane::Fixed time_value)
        : koef(koef_value), time(time_value) {}

    bool DeliverTo(MessageReceiver* receiver) override;

    torvane::Fixed koef;
    torvane::Fixed time;
};

}  // namespace vendrask
