/*
 * Double dispatch: hands the damage to the receiver's handler and returns that handler's answer.
 */
#include "game/play/objects/damage_message.h"

#include "game/play/objects/message_receiver.h"

namespace vendrask {

bool DamageMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnDamage(this);
}

}  // namespace vendrask
