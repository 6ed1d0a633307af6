/*
 * Routes a damage message to the receiver's OnDamage, returning its answer.
 */
#include "game/play/damage_message.h"

#include "game/play/message_receiver.h"

namespace vendrask {

bool DamageMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnDamage(this);
}

}  // namespace vendrask
