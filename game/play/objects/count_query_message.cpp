#include "game/play/objects/count_query_message.h"

#include "game/play/objects/message_receiver.h"

namespace vendrask {

bool CountQueryMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnCountQuery(this);
}

}  // namespace vendrask
