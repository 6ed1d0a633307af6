/*
 * Double dispatch: hands this list to the receiver's handler, which can add to it in place.
 */
#include "game/play/objects/collect_monsters_message.h"

#include "game/play/objects/message_receiver.h"

namespace vendrask {

bool CollectMonstersMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnCollectMonsters(this);
}

}  // namespace vendrask
