/*
 * Picks OnSetBullet as the receiver's handler and hands back its answer.
 */
#include "game/play/objects/set_bullet_message.h"

#include "game/play/objects/message_receiver.h"

namespace vendrask {

bool SetBulletMessage::DeliverTo(MessageReceiver* receiver) {
    return receiver->OnSetBullet(this);
}

}  // namespace vendrask
