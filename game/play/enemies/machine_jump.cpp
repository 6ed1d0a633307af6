/*
 * Moves an enemy along x in sine-shaped hops, with Wait first and then Travel and Fire in turn.
 * Load turns hop length and speed into angular_rate_, and MoveState::Update multiplies it by
 * phase_ to get the height above pos_y_. When a hop ends, the state switches to landing, which
 * holds the machine still until the landing animation is done. The hop animation advances with
 * time in Update, so no travelled distance has to be handed to SetPosition.
 */
#include "game/play/enemies/machine_jump.h"

#include "engine/xml/xml_element.h"
#include "game/play/enemies/machine_jump_fire_state.h"
#include "game/play/enemies/stop_grid.h"
#include "game/play/level/level.h"
#include "game/play/objects/kind_keys.h"
#include "game/shell/data/constants.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

using MachineJumpWaitState = MachineWaitState<MachineJump>;

// One run of hops to a random stop on the grid of hop lengths through the
// current x, or out of the field once the steps are used up. The arc runs on
// scaled time; the hop and landing animations on the unscaled frame time.
class MachineJump::MoveState : public State<MachineJump> {
public:
    explicit MoveState(MachineJump* owner) : State<MachineJump>(owner, Travel) {
        MachineJump& machine = *owner;
        machine.phase_ = Fixed();
        // With length_ 80 and x 200 the stops lie at 120, 280, 360 and so on, so a stop is a whole
        // number of hops away.
        const StopOnGrid stop = NextStopAlongX(machine, machine.length_);
        target_ = stop.target;
        direction_ = stop.direction;
        if (direction_ != Fixed() && machine.fly_ != nullptr) machine.fly_->SetProgress(Fixed());
        machine.DrawFireCount();
    }

    void Update(Fixed dt) override {
        MachineJump& machine = *owner_;
        if (LegStalls(machine.speed_, dt)) stalled_ = true;
        if (landing_) {
            torvane::Animation* move_down = machine.move_down_.get();
            if (move_down != nullptr) move_down->AdvanceClamped(dt);
            // The equality test relies on AdvanceClamped stopping at the duration. Without an
            // animation the landing takes one frame.
            if (move_down == nullptr || move_down->GetTime() == move_down->GetDuration()) {
                landing_ = false;
                if (machine.fly_ != nullptr) machine.fly_->SetProgress(Fixed());
            }
            return;
        }
        machine.phase_ += machine.time_scale_.factor * dt;
        // With length_ 80 and speed 40 the rate is pi / 2: the height peaks after 1 second of
        // scaled time and the hop ends after 2. At factor 0.5 that takes 4 seconds of frame time.
        if (machine.phase_ * machine.angular_rate_ > Fixed::FromRaw(PiRaw)) {
            // The hop has completed its half sine: the machine lands.
            machine.phase_ = Fixed();
            machine.SetY(machine.pos_y_);
            landing_ = true;
            if (machine.move_down_ != nullptr) machine.move_down_->SetProgress(Fixed());
        }
        // The frame that starts a landing still moves along x; with phase_ back at 0 the sine is
        // 0, so the machine stays on its ground line.
        const Fixed dx = machine.time_scale_.factor * (machine.speed_ * (direction_ * dt));
        FixedVector next(
            machine.position_.x + dx,
            machine.pos_y_ + machine.height_ * Fixed::Sin(machine.angular_rate_ * machine.phase_));
        if (machine.fly_ != nullptr) machine.fly_->Advance(dt);
        if (machine.level_->MoveObject(&machine, &next)) machine.SetPosition(next);
    }

    int GetNext() override {
        MachineJump& machine = *owner_;
        if (stalled_) machine.SetPosition(FixedVector(target_, machine.pos_y_));
        // Arrival wins over a landing in progress, whose rest is not played.
        if (!ArrivedAlongX(machine.position_.x, direction_, target_)) return Travel;
        // Arriving in mid-hop, the machine lands at once.
        machine.SetY(machine.pos_y_);
        return Fire;
    }

    bool IsLanding() const { return landing_; }
    Fixed GetTarget() const { return target_; }

private:
    bool landing_ = false;
    Fixed direction_;
    Fixed target_;
    bool stalled_ = false;
};

MachineJump::MachineJump() : Machine(u"MachineJump: root") {}

// Clone does not call Load, so the derived angular_rate_ has to be copied along with the settings.
MachineJump::MachineJump(const MachineJump& other)
    : Machine(other, u"MachineJump: root"),
      StateMachine<MachineJump>(),
      move_down_file_(other.move_down_file_),
      fly_file_(other.fly_file_),
      length_(other.length_),
      height_(other.height_),
      pos_y_(other.pos_y_),
      angular_rate_(other.angular_rate_) {}

MachineJump::~MachineJump() = default;

std::unique_ptr<State<MachineJump>> MachineJump::CreateState(const int& id) {
    switch (id) {
        case Wait:
            return std::make_unique<MachineJumpWaitState>(this);
        case Travel:
            return std::make_unique<MoveState>(this);
        case Fire:
            return std::make_unique<MachineJumpFireState>(this);
        default:
            throw "MachineJump: Unknown state change";
    }
}

bool MachineJump::Load(const torvane::XmlElement* element) {
    // This must come first, since it brings in the length_ and speed_ used below.
    Machine::Load(element);
    // A hop lasts length / speed seconds of scaled time; a zero quotient
    // gives a rate of 0, and the machine then slides along its ground line.
    angular_rate_ = Fixed::FromRaw(PiRaw) / (length_ / speed_);
    return true;
}

void MachineJump::LoadKindChild(const torvane::WString& name, const torvane::XmlElement& child) {
    if (name == u"MoveDown") {
        move_down_file_ = child.GetText();
    } else if (name == u"Fly") {
        fly_file_ = child.GetText();
    } else if (name == u"PosY") {
        pos_y_ = TextToFixed(child.GetText());
    } else if (name == u"Height") {
        height_ = TextToFixed(child.GetText());
    } else if (name == u"Length") {
        length_ = TextToFixed(child.GetText());
    }
}

void MachineJump::LoadKindAnimations() {
    move_down_ = torvane::LoadAnimationFile(move_down_file_);
    fly_ = torvane::LoadAnimationFile(fly_file_);
}

void MachineJump::BindAnimations(torvane::Node* node) {
    BindTo(fire_.get(), node);
    BindTo(move_down_.get(), node);
    BindTo(fly_.get(), node);
    BindTo(progress_.get(), node);
    // Of the four, progress_ alone is rewound here; MoveState rewinds fly_ and move_down_, and the
    // fire state rewinds fire_.
    if (progress_ != nullptr) progress_->SetTime(Fixed());
}

GameObject* MachineJump::Clone() {
    return new MachineJump(*this);
}

void MachineJump::OnAddedToLevel() {
    const Constants* constants = Constants::Instance();
    // Starting on pos_y_ puts the machine on the same line from which MoveState measures its hops.
    Join(FixedVector(constants != nullptr ? constants->MonstersBirthX : Fixed(), pos_y_));
    alive_ = true;
    ChangeState(Wait);
}

void MachineJump::Update(Fixed dt) {
    RunFrame(*this, dt);
}

void MachineJump::Collide(GameObject* other, const FixedVector* position) {
    other->OnCollideMachineJump(this, position);
}

}  // namespace vendrask
