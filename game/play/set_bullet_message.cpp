/*
 * Delivers the bullet change by calling OnSetBullet on a non-null receiver.
 */
#include "game/play/set_bullet_message.h"

#include "game/play/message_receiver.h"

namespace vendrask {

bool SetBulletMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnSetBullet(this);
}

}  // namespace vendrask
