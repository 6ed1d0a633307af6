/*
 * Runs a level's scenery as a cycle of states (day, transition, night, transition back), with the
 * effects updated beside it each frame. The constructor reads the description through Load and
 * then picks the first state; after that Update steps the current state and asks it which one
 * follows. The states share the transition animation, whose time tells a new transition which way
 * to play. When the file cannot be read no state is set, and Update then has nothing to cycle.
 */
#include "game/play/level/environment.h"

#include "engine/xml/xml_element.h"
#include "framework/loader/xml_file.h"
#include "framework/loader/xml_values.h"
#include "framework/scene/camera.h"
#include "framework/scene/scene_file.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;

namespace {

// The night pre-run is bounded so that a huge day length in the data cannot
// hold the level's start for ever: a day of up to 10000 seconds runs in full.
constexpr int MaxPreRunSteps = 100000;

}  // namespace

// Day and night: they last their time and then hand over to the transition.
class Environment::PhaseState : public State<Environment> {
public:
    PhaseState(Environment* environment, int id)
        : State(environment, id), timer_(id == Day ? environment->day_time_ : environment->night_time_) {}

    void Update(Fixed dt) override { timer_ -= dt; }
    // The test is strict, so a timer that lands exactly on zero keeps the phase for one more
    // update.
    int GetNext() override { return timer_ < Fixed() ? Transition : id_; }

private:
    Fixed timer_;
};

// Plays the transition forward from day and backwards from night, in
// TransitionTime seconds either way.
class Environment::TransitionState : public State<Environment> {
public:
    explicit TransitionState(Environment* environment) : State(environment, Transition) {
        torvane::Animation* animation = environment->transition_.get();
        // The direction is settled once, on entry, because the first step already moves the
        // animation away from the end that shows it.
        from_night_ = animation != nullptr && animation->GetTime() == animation->GetDuration();
        rate_ = Fixed(1) / environment->transition_time_;
        if (from_night_) rate_ = -rate_;
    }

    void Update(Fixed dt) override {
        torvane::Animation* animation = owner_->transition_.get();
        if (animation == nullptr) return;
        // A transition of no length (or less) is over at once.
        if (owner_->transition_time_ <= Fixed()) {
            animation->SetProgress(from_night_ ? Fixed() : Fixed(1));
            return;
        }
        // With a TransitionTime of 4 the rate is 0.25, so a step of 0.5 advances the animation by
        // 0.125, or by -0.125 coming from night.
        animation->AdvanceClamped(Fixed::Multiply(rate_, dt));
    }
    // Relies on Update having run first: on entry the animation still stands at one end, and would
    // answer with the phase just left.
    int GetNext() override {
        torvane::Animation* animation = owner_->transition_.get();
        // Without an animation there is no night to reach: the day goes on.
        if (animation == nullptr || animation->GetTime() == Fixed()) return Day;
        if (animation->GetTime() == animation->GetDuration()) return Night;
        return Transition;
    }

private:
    bool from_night_ = false;
    Fixed rate_;
};

Environment::Environment(const torvane::WString& fileName, bool night) : file_name_(fileName) {
    read_ = torvane::ReadXmlFile(fileName, [this](const torvane::XmlElement& root) { Load(root); });
    if (!read_) return;
    if (!night) {
        ChangeState(Day);
        return;
    }
    if (transition_) transition_->SetProgress(Fixed(1));
    if (!effects_.empty()) {
        int steps = 0;
        // With DayTime 30 and TransitionTime 5 the effects run 351 steps: the step is slightly
        // under 0.1, so 350 of them leave a small rest.
        for (Fixed t = day_time_ + transition_time_; t > Fixed() && steps < MaxPreRunSteps;
             t -= step_, ++steps) {
            for (auto& effect : effects_) effect->Update(step_);
        }
    }
    ChangeState(Night);
}

Environment::~Environment() {
    // Effects and transition work on nodes under root_, and the view manager lists a camera found
    // there, so all of them let go before the scene is destroyed with the members.
    effects_.clear();
    if (camera_listed_ && ViewManager::Instance() != nullptr) ViewManager::Instance()->RemoveCamera(camera_);
    transition_.reset();
}

bool Environment::Load(const torvane::XmlElement& root) {
    if (!torvane::ReadFixedAttribute(root, u"DayTime", day_time_)) return false;
    if (!torvane::ReadFixedAttribute(root, u"NightTime", night_time_)) return false;
    if (!torvane::ReadFixedAttribute(root, u"TransitionTime", transition_time_)) return false;
    for (const auto& child : root.GetChildren()) {
        const torvane::WString& name = child->GetName();
        if (name == u"Scene") {
            if (!torvane::LoadSceneFile(child->GetText(), root_)) return false;
        } else if (name == u"Transition") {
            transition_ = torvane::LoadAnimationFile(child->GetText());
            if (!transition_) return false;
        } else if (name == u"Effects") {
            for (const auto& element : child->GetChildren()) {
                if (element->GetName() != u"Effect") continue;
                auto effect = std::make_unique<Effect>(&root_);
                if (!effect->Parse(*element)) return false;
                effects_.push_back(std::move(effect));
            }
        }
    }
    camera_ = root_.FindCamera(u"camera");
    // With a duration of zero the day end and the night end would be the same time, and no
    // transition could tell them apart.
    if (!transition_ || transition_->GetDuration() == Fixed() || camera_ == nullptr) return false;
    // Bound only after the loop, since the Scene element may follow the Transition element in the
    // file.
    transition_->Bind(&root_, true);
    if (ViewManager::Instance() != nullptr && !camera_listed_) {
        ViewManager::Instance()->AddCamera(camera_);
        camera_listed_ = true;
    }
    return true;
}

void Environment::Update(Fixed dt) {
    if (GetState() != nullptr) {
        GetState()->Update(dt);
        ChangeState(GetState()->GetNext());
    }
    for (auto& effect : effects_) effect->Update(dt);
}

std::unique_ptr<State<Environment>> Environment::CreateState(const int& id) {
    switch (id) {
        case Day:
        case Night:
            return std::make_unique<PhaseState>(this, id);
        case Transition:
            return std::make_unique<TransitionState>(this);
    }
    throw "Environment: Unknown state change";
}

}  // namespace vendrask
