/*
 * Delivers the time change by calling the receiver's OnTimeScale with itself.
 */
#include "game/play/time_scale_message.h"

#include "game/play/message_receiver.h"

namespace vendrask {

bool TimeScaleMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnTimeScale(this);
}

}  // namespace vendrask
