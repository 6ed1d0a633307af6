#pragma once

#include <vector>

#include "game/play/objects/message.h"

namespace vendrask {

class GameObject;

// Sent empty; every living enemy that receives it appends itself, and the
// sender then walks the list.
class CollectMonstersMessage : public Message {
public:
    bool DeliverTo(MessageReceiver* receiver) override;

    std::vector<GameObject*> monsters;
};

}  // namespace vendrask
