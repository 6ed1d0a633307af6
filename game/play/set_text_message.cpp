/*
 * Delivers the text through OnSetText and returns the handler's answer.
 */
#include "game/play/set_text_message.h"

#include "game/play/message_receiver.h"

namespace vendrask {

bool SetTextMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnSetText(this);
}

}  // namespace vendrask
