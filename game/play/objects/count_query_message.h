#pragma once

#include <cstdint>

#include "game/play/objects/message.h"

namespace vendrask {

class GameObject;

// Asks an object being added to a level how many monsters or bonuses it
// stands for. Sent with count and kind 0, so an object that does not answer
// adds nothing.
class CountQueryMessage : public Message {
public:
    // Kinds an object can count as.
    static constexpr int32_t KindMonster = 0;
    static constexpr int32_t KindBonus = 1;

    bool DeliverTo(MessageReceiver* receiver) override;

    int32_t count = 0;
    int32_t kind = 0;
};

// The answer of a monster, a machine or a boss: one of its kind,
// whatever brings it into the level, except when a formation spawned it: the
// formation counted it already when it joined.
bool AnswerCountQuery(Message* query, int32_t kind, const GameObject& self);

}  // namespace vendrask
