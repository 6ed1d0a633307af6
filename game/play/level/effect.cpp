/*
 * Alternates a piece of scenery between waiting and showing, with one state object for each
 * stretch. The states pass values through the effect: the waiting state leaves its overrun in
 * overshoot_ for the showing state, which in turn draws the next wait_. Parse has to succeed
 * before Update does anything, since it sets the first state.
 */
#include "game/play/level/effect.h"

#include "engine/xml/xml_element.h"
#include "framework/loader/xml_values.h"
#include "framework/scene/node.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;

class Effect::WaitState : public State<Effect> {
public:
    explicit WaitState(Effect* effect) : State(effect, Waiting), timer_(effect->wait_) {}

    void Update(Fixed dt) override { timer_ -= dt; }
    int GetNext() override {
        // With a wait of 0.25 and steps of 0.1, the third update leaves -0.05, so showing starts
        // 0.05 seconds in.
        if (timer_ > Fixed()) return Waiting;
        owner_->overshoot_ = -timer_;
        return Showing;
    }

private:
    Fixed timer_;
};

class Effect::ShowState : public State<Effect> {
public:
    explicit ShowState(Effect* effect) : State(effect, Showing) {
        // A zero Time or Period means the effect never hides: done_ then stays false and no next
        // wait is drawn.
        endless_ = effect->time_ == Fixed() || effect->period_ == Fixed();
        if (!endless_) {
            const Fixed show_length = effect->show_ ? effect->show_->GetDuration() : Fixed();
            // The show animation's length is taken off because hiding plays it backwards after the
            // timer ends. With Time 8, Period 20, no variation and a show of 2 seconds, life is 6
            // and the next wait is 14.
            const Fixed life = RandomRange(effect->time_ - effect->time_variation_,
                                           effect->time_ + effect->time_variation_) -
                               show_length;
            effect->wait_ = RandomRange(effect->period_ - effect->period_variation_,
                                        effect->period_ + effect->period_variation_) -
                            life;
            timer_ = life;
        }
        if (effect->show_) effect->show_->AdvanceClamped(effect->overshoot_);
        if (effect->life_) effect->life_->Advance(effect->overshoot_);
    }

    void Update(Fixed dt) override {
        timer_ -= dt;
        torvane::Animation* show = owner_->show_.get();
        torvane::Animation* life = owner_->life_.get();
        if (endless_ || timer_ >= Fixed()) {
            if (show) show->AdvanceClamped(dt);
            if (life) life->Advance(dt);
            return;
        }
        if (show) show->AdvanceClamped(-dt);
        // Clamped instead of looping, so that the life animation comes to rest at its end, which
        // the test for done_ needs.
        if (life) life->AdvanceClamped(dt);
        // With neither animation there is nothing to hide, and the effect
        // stays in view.
        if (!show && !life) return;
        done_ = (!show || show->GetTime() == Fixed()) && (!life || life->GetTime() == life->GetDuration());
    }
    int GetNext() override { return done_ ? Waiting : Showing; }

private:
    bool endless_ = false;
    bool done_ = false;
    Fixed timer_;
};

Effect::Effect(torvane::Node* node) : node_(node) {}

Effect::~Effect() = default;

bool Effect::Parse(const torvane::XmlElement& element) {
    torvane::ReadFixedAttribute(element, u"Offset", offset_);
    torvane::ReadFixedAttribute(element, u"Period", period_);
    torvane::ReadFixedAttribute(element, u"PeriodVariation", period_variation_);
    torvane::ReadFixedAttribute(element, u"Time", time_);
    torvane::ReadFixedAttribute(element, u"TimeVariation", time_variation_);
    for (const auto& child : element.GetChildren()) {
        std::unique_ptr<torvane::Animation>* slot = nullptr;
        if (child->GetName() == u"Show") slot = &show_;
        if (child->GetName() == u"Life") slot = &life_;
        if (slot == nullptr) continue;
        *slot = torvane::LoadAnimationFile(child->GetText());
        if (!*slot) return false;
    }
    wait_ = offset_;
    if (show_) show_->Bind(node_, true);
    if (life_) life_->Bind(node_, true);
    // wait_ must be set by now, because the waiting state copies it when it is made.
    ChangeState(Waiting);
    return true;
}

void Effect::Update(Fixed dt) {
    if (GetState() == nullptr) return;
    GetState()->Update(dt);
    // Called on each update, mostly with the current id. The timers live in the state objects, so
    // the same id must keep the object.
    ChangeState(GetState()->GetNext());
}

std::unique_ptr<State<Effect>> Effect::CreateState(const int& id) {
    switch (id) {
        case Waiting:
            return std::make_unique<WaitState>(this);
        case Showing:
            return std::make_unique<ShowState>(this);
    }
    throw "Effect: Unknown state change";
}

}  // namespace vendrask
