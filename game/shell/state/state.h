#pragma once

#include "engine/core/fixed.h"

namespace vendrask {

// One state of an owner's state machine. Used as it is, it never moves on:
// its update does nothing and it names itself as the next state.
template <class Owner>
class State {
public:
    State(Owner* owner, int id) : id_(id), owner_(owner) {}
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual void Update(torvane::Fixed dt) { (void)dt; }
    // The id of the state that should follow; its own id means "stay".
    virtual int GetNext() { return id_; }

    int GetId() const { return id_; }
    Owner* GetOwner() const { return owner_; }
    // Set, a request for this state's own id rebuilds it instead of keeping it.
    bool GetRecreate() const { return recreate_; }
    void SetRecreate(bool recreate) { recreate_ = recreate; }

protected:
    int id_;
    Owner* owner_;
    bool recreate_ = false;
};

}  // namespace vendrask
