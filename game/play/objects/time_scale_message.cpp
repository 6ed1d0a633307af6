/*
 * Hands the factor and duration to the receiver's OnTimeScale and returns its answer.
 */
#include "game/play/objects/time_scale_message.h"

#include "game/play/objects/message_receiver.h"

namespace vendrask {

bool TimeScaleMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnTimeScale(this);
}

}  // namespace vendrask
