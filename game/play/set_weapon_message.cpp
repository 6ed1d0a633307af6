/*
 * Delivers the weapon change through OnSetWeapon and reports whether it was handled.
 */
#include "game/play/set_weapon_message.h"

#include "game/play/message_receiver.h"

namespace vendrask {

bool SetWeaponMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnSetWeapon(this);
}

}  // namespace vendrask
