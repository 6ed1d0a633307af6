#pragma once

#include "game/play/objects/message.h"

namespace vendrask {

class GameObject;

// Sent by a level object's destructor to its owner, naming the object being
// destroyed.
class ObjectRemovedMessage : public Message {
public:
    explicit ObjectRemovedMessage(GameObject* object_value) : object(object_value) {}

    bool DeliverTo(MessageReceiver* receiver) override;

    GameObject* object;
};

}  // namespace vendrask
