/*
 * Double dispatch: the message picks the receiver's handler for monster removal and returns its
 * answer.
 */
#include "game/play/monster_removed_message.h"

#include "game/play/message_receiver.h"

namespace vendrask {

bool MonsterRemovedMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnMonsterRemoved(this);
}

}  // namespace vendrask
