/*
 * Gives every handler a default that refuses the message without reading it. A receiver overrides
 * the handlers for the kinds it reacts to, and a sender can deliver any kind without knowing the
 * receiver's class.
 */
#include "game/play/objects/message_receiver.h"

namespace vendrask {

MessageReceiver::~MessageReceiver() = default;

bool MessageReceiver::OnObjectRemoved(Message*) {
    return false;
}
bool MessageReceiver::OnSetText(Message*) {
    return false;
}
bool MessageReceiver::OnCollectMonsters(Message*) {
    return false;
}
bool MessageReceiver::OnTimeScale(Message*) {
    return false;
}
bool MessageReceiver::OnDamage(Message*) {
    return false;
}
bool MessageReceiver::OnSetBullet(Message*) {
    return false;
}
bool MessageReceiver::OnSetWeapon(Message*) {
    return false;
}
bool MessageReceiver::OnMonsterRemoved(Message*) {
    return false;
}
bool MessageReceiver::OnCountQuery(Message*) {
    return false;
}

}  // namespace vendrask
