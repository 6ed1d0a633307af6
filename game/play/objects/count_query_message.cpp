/*
 * Routes the count question to a receiver and holds the answer that countable kinds share.
 */
#include "game/play/objects/count_query_message.h"

#include "game/play/objects/game_object.h"
#include "game/play/objects/message_receiver.h"

namespace vendrask {

bool CountQueryMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnCountQuery(this);
}

bool AnswerCountQuery(Message* query, int32_t kind, const GameObject& self) {
    // The cast is unchecked, so the caller must pass a CountQueryMessage.
    auto* count = static_cast<CountQueryMessage*>(query);
    count->kind = kind;
    count->count = self.GetOwner() == nullptr ? 1 : 0;
    return true;
}

}  // namespace vendrask
