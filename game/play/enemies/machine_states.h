#pragma once

#include "framework/anim/animation.h"
#include "game/play/enemies/fire_positions.h"
#include "game/play/enemies/machine.h"
#include "game/shell/state/state.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

// The start delay of every machine kind: a random time around the mean,
// counted down with the scaled frame time.
template <class Self>
class MachineWaitState : public State<Self> {
public:
    explicit MachineWaitState(Self* owner)
        : State<Self>(owner, Machine::Wait),
          timer_(RandomRange(owner->GetStart() - owner->GetStartVariation(),
                             owner->GetStart() + owner->GetStartVariation())) {}

    void Update(torvane::Fixed dt) override { timer_ -= this->owner_->GetTimeScale().factor * dt; }
    int GetNext() override { return timer_ < torvane::Fixed() ? Machine::Travel : Machine::Wait; }

    torvane::Fixed GetTimer() const { return timer_; }

private:
    torvane::Fixed timer_;
};

// One volley of bubbles at a stop. A volley that has played and leaves more
// to fire asks for a fresh fire state, which rewinds the animation and
// collects the fire positions again.
template <class Self>
class MachineFireState : public State<Self> {
public:
    explicit MachineFireState(Self* owner) : State<Self>(owner, Machine::Fire) {
        if (owner->NothingToFire()) {
            owner->TakeStep();
            return;
        }
        if (owner->GetFire() != nullptr) owner->GetFire()->SetProgress(torvane::Fixed());
        positions_.Collect(owner->GetNode());
    }

    void Update(torvane::Fixed dt) override {
        Self& machine = *this->owner_;
        if (machine.NothingToFire()) return;
        if (machine.GetFire() != nullptr)
            machine.GetFire()->AdvanceClamped(machine.GetTimeScale().factor * dt);
        positions_.Fire(machine.GetBubbleType(), machine.GetLevel());
    }

    int GetNext() override {
        Self& machine = *this->owner_;
        if (machine.NothingToFire()) {
            // An empty stop of a ground or jumping machine uses two steps.
            machine.TakeStep();
            return Machine::Travel;
        }
        const torvane::Animation* fire = machine.GetFire();
        if (fire != nullptr && fire->GetTime() != fire->GetDuration()) return Machine::Fire;
        machine.SetFireCount(machine.GetFireCount() - 1);
        if (machine.NothingToFire()) {
            machine.TakeStep();
            return Machine::Travel;
        }
        OnNextVolley();
        this->SetRecreate(true);
        return Machine::Fire;
    }

    const FirePositions& GetPositions() const { return positions_; }

protected:
    // Called when one more volley follows at the same stop.
    virtual void OnNextVolley() {}

private:
    FirePositions positions_;
};

}  // namespace vendrask
