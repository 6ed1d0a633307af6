/*
 * Routes the removal notice to OnMonsterRemoved and returns that handler's answer.
 */
#include "game/play/objects/monster_removed_message.h"

#include "game/play/objects/message_receiver.h"

namespace vendrask {

bool MonsterRemovedMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnMonsterRemoved(this);
}

}  // namespace vendrask
