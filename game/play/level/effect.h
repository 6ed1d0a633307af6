#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "framework/anim/animation.h"
#include "game/shell/state/state_machine.h"

namespace torvane {
class Node;
class XmlElement;
}  // namespace torvane

namespace vendrask {

// A periodic piece of scenery: it waits, comes into view through its show
// animation, lives for a random time while its life animation loops, hides
// again and waits a random period before the next showing.
class Effect : public StateMachine<Effect> {
public:
    static constexpr int Waiting = 0;
    static constexpr int Showing = 1;

    // The animations are bound to `node` (the environment's root).
    explicit Effect(torvane::Node* node);
    ~Effect() override;

    // Reads the times and the animations; false when an animation file does
    // not load. Starts waiting for Offset seconds.
    bool Parse(const torvane::XmlElement& element);
    void Update(torvane::Fixed dt);

    torvane::Animation* GetShow() const { return show_.get(); }
    torvane::Animation* GetLife() const { return life_.get(); }

protected:
    std::unique_ptr<State<Effect>> CreateState(const int& id) override;

private:
    class WaitState;
    class ShowState;

    torvane::Node* node_;
    std::unique_ptr<torvane::Animation> show_;
    std::unique_ptr<torvane::Animation> life_;
    torvane::Fixed period_;
    torvane::Fixed period_variation_;
    torvane::Fixed time_;
    torvane::Fixed time_variation_;
    torvane::Fixed offset_;
    // Length of the next waiting state.
    torvane::Fixed wait_;
    // How far the last waiting state overran its frame; the showing state
    // starts that far in.
    torvane::Fixed overshoot_;
};

}  // namespace vendrask
