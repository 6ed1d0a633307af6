#pragma once

#include <memory>

#include "game/shell/state/state.h"

namespace vendrask {

// The base of every object that switches between states built by its own
// factory. The old state is always destroyed before the new one is built, so
// a new state may rely on its predecessor having let go of what they share.
// The last state is destroyed by this base's destructor, after the owner's own
// destructor: a state must not reach into its owner from its destructor then.
template <class Owner>
class StateMachine {
public:
    StateMachine() = default;
    virtual ~StateMachine() { current_.reset(); }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // True when a new state was built. A request for the current state's id
    // keeps it, unless the state asked to be rebuilt. A factory that throws
    // leaves the machine without a state.
    bool ChangeState(const int& id) {
        if (current_ && current_->GetId() == id && !current_->GetRecreate()) return false;
        // The id is copied: it may be a field of the state about to go.
        const int wanted = id;
        current_.reset();
        current_ = CreateState(wanted);
        return true;
    }

    State<Owner>* GetState() const { return current_.get(); }

protected:
    // The owner's factory. An id it does not know throws a plain character
    // string, the owner's class name followed by ": Unknown state change".
    virtual std::unique_ptr<State<Owner>> CreateState(const int& id) = 0;

private:
    std::unique_ptr<State<Owner>> current_;
};

}  // namespace vendrask
