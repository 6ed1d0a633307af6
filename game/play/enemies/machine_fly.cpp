/*
 * Runs an enemy on a vertical line as a chain of states: Wait, then Travel legs, with Fire at some
 * of the stops. OnAddedToLevel places it and enters Wait; after that the current state's GetNext
 * names the id from which CreateState builds the next state. Movement and animation are joined by
 * pending_distance_, which MoveState::Update fills and SetPosition spends, so it has to be filled
 * before the move.
 */
#include "game/play/enemies/machine_fly.h"

#include "engine/xml/xml_element.h"
#include "game/play/enemies/machine_states.h"
#include "game/play/enemies/stop_grid.h"
#include "game/play/level/level.h"
#include "game/play/objects/kind_keys.h"
#include "game/shell/data/constants.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

using MachineFlyWaitState = MachineWaitState<MachineFly>;
using MachineFlyFireState = MachineFireState<MachineFly>;

// One leg up or down the machine's line: to a random stop on the grid of
// flyKoef steps through the current height, at or above the drawn height, or,
// once the steps are used up, out of the field.
class MachineFly::MoveState : public State<MachineFly> {
public:
    // The fire count is drawn here because the fire state reads it in its constructor. UseStep
    // runs before steps_left_ is tested, so this leg's own step already counts.
    explicit MoveState(MachineFly* owner) : State<MachineFly>(owner, Travel) {
        MachineFly& machine = *owner;
        machine.DrawFireCount();
        machine.UseStep();
        const Fixed y = machine.position_.y;
        if (machine.steps_left_ >= 1) {
            target_ = StopAtOrAbove(y, RandomRange(machine.min_y_, machine.max_y_), machine.fly_koef_);
            // From height 100 a stop at 70 gives -1. A stop at the current height gives 1, for
            // which the arrival test y >= target_ already holds.
            direction_ = target_ - y < Fixed() ? Fixed(-1) : Fixed(1);
        } else {
            const Constants* constants = Constants::Instance();
            target_ = constants != nullptr ? constants->MonstersBirthY * Fixed(2) : Fixed();
            direction_ = Fixed(1);
        }
        if (machine.move_ != nullptr) machine.move_->SetProgress(Fixed());
    }

    void Update(Fixed dt) override {
        MachineFly& machine = *owner_;
        if (LegStalls(machine.speed_, dt)) stalled_ = true;
        // Holds no direction, so the animation runs the same way up and down. It is set before
        // MoveObject because a collision handler may call SetPosition inside that call.
        machine.pending_distance_ = machine.time_scale_.factor * (machine.speed_ * dt);
        // Taking x from home_x_ brings the machine over from the birth point on its first leg.
        FixedVector next(machine.home_x_, machine.position_.y + direction_ * machine.pending_distance_);
        // When something was met the handlers have placed the machine already.
        if (machine.level_->MoveObject(&machine, &next)) machine.SetPosition(next);
    }

    int GetNext() override {
        // The distance is cleared first, so the jump to the target leaves the animation alone, and
        // the arrival test below then reads the target height.
        if (stalled_) {
            owner_->pending_distance_ = Fixed();
            owner_->SetPosition(FixedVector(owner_->home_x_, target_));
        }
        const Fixed y = owner_->position_.y;
        const bool arrived = direction_ > Fixed() ? y >= target_ : y <= target_;
        if (!arrived) return Travel;
        // Tested on the target, since the height reached may lie past it. With a band of 60 to
        // 120, a target of 130 goes by.
        if (owner_->fire_min_y_ <= target_ && target_ <= owner_->fire_max_y_) return Fire;
        // A stop outside the fire band goes by: the next leg starts at once.
        SetRecreate(true);
        return Travel;
    }

    Fixed GetTarget() const { return target_; }

private:
    Fixed target_;
    Fixed direction_;
    bool stalled_ = false;
};

MachineFly::MachineFly() : Machine(u"MachineFly: root") {}

// A copy takes the settings but no running state; home_x_ is drawn again in OnAddedToLevel, and
// move_ has to be loaded for the copy.
MachineFly::MachineFly(const MachineFly& other)
    : Machine(other, u"MachineFly: root"),
      StateMachine<MachineFly>(),
      move_file_(other.move_file_),
      min_y_(other.min_y_),
      max_y_(other.max_y_),
      fire_min_y_(other.fire_min_y_),
      fire_max_y_(other.fire_max_y_),
      fly_koef_(other.fly_koef_) {}

MachineFly::~MachineFly() = default;

std::unique_ptr<State<MachineFly>> MachineFly::CreateState(const int& id) {
    switch (id) {
        case Wait:
            return std::make_unique<MachineFlyWaitState>(this);
        case Travel:
            return std::make_unique<MoveState>(this);
        case Fire:
            return std::make_unique<MachineFlyFireState>(this);
        default:
            throw "MachineFly: Unknown state change";
    }
}

void MachineFly::LoadKindChild(const torvane::WString& name, const torvane::XmlElement& child) {
    if (name == u"Move") {
        move_file_ = child.GetText();
    } else if (name == u"FlyKoef") {
        fly_koef_ = TextToFixed(child.GetText());
    } else if (name == u"MinY") {
        min_y_ = TextToFixed(child.GetText());
    } else if (name == u"MaxY") {
        max_y_ = TextToFixed(child.GetText());
    } else if (name == u"FireMinY") {
        fire_min_y_ = TextToFixed(child.GetText());
    } else if (name == u"FireMaxY") {
        fire_max_y_ = TextToFixed(child.GetText());
    }
}

void MachineFly::LoadKindAnimations() {
    move_ = torvane::LoadAnimationFile(move_file_);
}

void MachineFly::BindAnimations(torvane::Node* node) {
    BindTo(fire_.get(), node);
    BindTo(move_.get(), node);
    if (move_ != nullptr) move_->SetTime(Fixed());
    BindTo(progress_.get(), node);
    if (progress_ != nullptr) progress_->SetTime(Fixed());
}

GameObject* MachineFly::Clone() {
    return new MachineFly(*this);
}

void MachineFly::OnAddedToLevel() {
    const Constants* constants = Constants::Instance();
    Join(constants != nullptr ? FixedVector(constants->MonstersBirthX, constants->MonstersBirthY)
                              : FixedVector());
    home_x_ = RandomRange(min_x_, max_x_);
    alive_ = true;
    ChangeState(Wait);
}

void MachineFly::Update(Fixed dt) {
    RunFrame(*this, dt);
}

void MachineFly::SetPosition(const FixedVector& position) {
    Machine::SetPosition(position);
    // With fly_koef_ 50 a distance of 5 advances the animation by 0.1. The reset afterwards keeps
    // the next placement from advancing it again.
    if (move_ != nullptr) move_->Advance(pending_distance_ / fly_koef_);
    pending_distance_ = Fixed();
}

void MachineFly::Collide(GameObject* other, const FixedVector* position) {
    other->OnCollideMachineFly(this, position);
}

}  // namespace vendrask
