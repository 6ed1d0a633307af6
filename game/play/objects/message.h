#pragma once

namespace vendrask {

class MessageReceiver;

// A short-lived value built on the sender's stack. Each kind forwards itself
// to the receiver's handler of its own kind, so the receiver's class decides
// whether it reacts. Nothing keeps a pointer to a message after the call.
class Message {
public:
    Message() = default;
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    virtual ~Message();

    // The handler's answer: true when the receiver handled the message.
    virtual bool DeliverTo(MessageReceiver* receiver) = 0;
};

}  // namespace vendrask
