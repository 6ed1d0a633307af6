/*
 * Routes a count query to the receiver's OnCountQuery and returns its answer.
 */
#include "game/play/count_query_message.h"

#include "game/play/message_receiver.h"

namespace vendrask {

bool CountQueryMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnCountQuery(this);
}

}  // namespace vendrask
