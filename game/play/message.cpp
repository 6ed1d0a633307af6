#include "game/play/message.h"

namespace vendrask {

Message::~Message() = default;

}  // namespace vendrask
