/*
 * Defines the virtual destructor through which messages are destroyed polymorphically.
 */
#include "game/play/objects/message.h"

namespace vendrask {

Message::~Message() = default;

}  // namespace vendrask
