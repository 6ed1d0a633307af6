/*
 * Double dispatch: the message picks the receiver's handler for object removal and returns its
 * answer.
 */
#include "game/play/object_removed_message.h"

#include "game/play/message_receiver.h"

namespace vendrask {

bool ObjectRemovedMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnObjectRemoved(this);
}

}  // namespace vendrask
