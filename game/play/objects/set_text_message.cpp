/*
 * Forwards the text to OnSetText, whose result becomes the delivery result.
 */
#include "game/play/objects/set_text_message.h"

#include "game/play/objects/message_receiver.h"

namespace vendrask {

bool SetTextMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnSetText(this);
}

}  // namespace vendrask
