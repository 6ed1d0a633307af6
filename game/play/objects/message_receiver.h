#pragma once

namespace vendrask {

class Message;

// Anything a message can be delivered to. Each handler answers true when the
// receiver handled the message; a receiver that does not care about a kind
// keeps the default and answers false, untouched. The order of the handlers
// is the order of the message kinds.
class MessageReceiver {
public:
    virtual ~MessageReceiver();

    virtual bool OnObjectRemoved(Message* message);
    virtual bool OnSetText(Message* message);
    virtual bool OnCollectMonsters(Message* message);
    virtual bool OnTimeScale(Message* message);
    virtual bool OnDamage(Message* message);
    virtual bool OnSetBullet(Message* message);
    virtual bool OnSetWeapon(Message* message);
    virtual bool OnMonsterRemoved(Message* message);
    virtual bool OnCountQuery(Message* message);
};

}  // namespace vendrask
