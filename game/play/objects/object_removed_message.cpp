/*
 * Passes the notice to the receiver's OnObjectRemoved; the receiver must not be null.
 */
#include "game/play/objects/object_removed_message.h"

#include "game/play/objects/message_receiver.h"

namespace vendrask {

bool ObjectRemovedMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnObjectRemoved(this);
}

}  // namespace vendrask
