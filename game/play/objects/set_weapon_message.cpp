/*
 * Dispatches to the receiver's OnSetWeapon, passing itself as the message.
 */
#include "game/play/objects/set_weapon_message.h"

#include "game/play/objects/message_receiver.h"

namespace vendrask {

bool SetWeaponMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnSetWeapon(this);
}

}  // namespace vendrask
