/*
 * Drives an enemy along a horizontal road, alternating Travel and Fire after an initial Wait. A
 * Travel leg picks a stop and a direction, moves until that stop is reached and hands over to
 * Fire, which calls TakeStep and returns to Travel. The step is thus used at the stop, not at the
 * start of a leg. The signed pending_distance_ carries a frame's travel from MoveState::Update to
 * SetPosition, which turns it into animation time.
 */
#include "game/play/enemies/machine_ground.h"

#include "engine/xml/xml_element.h"
#include "game/play/enemies/machine_states.h"
#include "game/play/enemies/stop_grid.h"
#include "game/play/level/level.h"
#include "game/play/objects/kind_keys.h"
#include "game/shell/data/constants.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

using MachineGroundWaitState = MachineWaitState<MachineGround>;
using MachineGroundFireState = MachineFireState<MachineGround>;

// One drive along the road to a random stop on the grid of wheelKoef steps
// through the current x, or out of the field once the steps are used up.
class MachineGround::MoveState : public State<MachineGround> {
public:
    explicit MoveState(MachineGround* owner) : State<MachineGround>(owner, Travel) {
        MachineGround& machine = *owner;
        // Stops lie whole multiples of wheel_koef_ from the current x: from 200 with 50, at 150 or
        // 250, for example. Distance divided by wheel_koef_ then comes out whole, apart from
        // overshoot.
        const StopOnGrid stop = NextStopAlongX(machine, machine.wheel_koef_);
        direction_ = stop.direction;
        target_ = stop.target;
        // The wheels run backwards from the end when the machine drives left.
        if (machine.move_ != nullptr) machine.move_->SetProgress(direction_ > Fixed() ? Fixed() : Fixed(1));
        machine.DrawFireCount();
    }

    void Update(Fixed dt) override {
        MachineGround& machine = *owner_;
        if (LegStalls(machine.speed_, dt)) stalled_ = true;
        // The direction goes into the distance: speed 40, dt 0.05, factor 1 and direction -1 give
        // -2, which both lowers x and winds the animation back.
        machine.pending_distance_ = machine.time_scale_.factor * (machine.speed_ * (direction_ * dt));
        FixedVector next(machine.position_.x + machine.pending_distance_, machine.position_.y);
        if (machine.level_->MoveObject(&machine, &next)) machine.SetPosition(next);
    }

    int GetNext() override {
        MachineGround& machine = *owner_;
        if (stalled_) {
            machine.pending_distance_ = Fixed();
            machine.SetPosition(FixedVector(target_, machine.position_.y));
        }
        // Reaching the target leads to Fire even with nothing to fire; that state then sends the
        // machine back to Travel.
        return ArrivedAlongX(machine.position_.x, direction_, target_) ? Fire : Travel;
    }

    Fixed GetTarget() const { return target_; }

private:
    Fixed direction_;
    Fixed target_;
    bool stalled_ = false;
};

MachineGround::MachineGround() : Machine(u"MachineGround: root") {}

// The clone gets no animation or state from its source; move_ has to be loaded again from the
// copied file name.
MachineGround::MachineGround(const MachineGround& other)
    : Machine(other, u"MachineGround: root"),
      StateMachine<MachineGround>(),
      move_file_(other.move_file_),
      pos_y_(other.pos_y_),
      wheel_koef_(other.wheel_koef_) {}

MachineGround::~MachineGround() = default;

std::unique_ptr<State<MachineGround>> MachineGround::CreateState(const int& id) {
    switch (id) {
        case Wait:
            return std::make_unique<MachineGroundWaitState>(this);
        case Travel:
            return std::make_unique<MoveState>(this);
        case Fire:
            return std::make_unique<MachineGroundFireState>(this);
        default:
            throw "MachineGround: Unknown state change";
    }
}

void MachineGround::LoadKindChild(const torvane::WString& name, const torvane::XmlElement& child) {
    if (name == u"Move") {
        move_file_ = child.GetText();
    } else if (name == u"PosY") {
        pos_y_ = TextToFixed(child.GetText());
    } else if (name == u"WheelKoef") {
        wheel_koef_ = TextToFixed(child.GetText());
    }
}

void MachineGround::LoadKindAnimations() {
    move_ = torvane::LoadAnimationFile(move_file_);
}

void MachineGround::BindAnimations(torvane::Node* node) {
    BindTo(fire_.get(), node);
    BindTo(move_.get(), node);
    if (move_ != nullptr) move_->SetTime(Fixed());
    BindTo(progress_.get(), node);
    if (progress_ != nullptr) progress_->SetTime(Fixed());
}

GameObject* MachineGround::Clone() {
    return new MachineGround(*this);
}

void MachineGround::OnAddedToLevel() {
    const Constants* constants = Constants::Instance();
    // Later moves carry over position_.y instead of reading pos_y_, so this placement fixes the
    // height of the road.
    Join(FixedVector(constants != nullptr ? constants->MonstersBirthX : Fixed(), pos_y_));
    alive_ = true;
    ChangeState(Wait);
}

void MachineGround::Update(Fixed dt) {
    RunFrame(*this, dt);
}

void MachineGround::SetPosition(const FixedVector& position) {
    Machine::SetPosition(position);
    // With wheel_koef_ 50 a distance of -2 gives -0.04. The reset afterwards means that a
    // placement without travel leaves the wheels still.
    if (move_ != nullptr) move_->Advance(pending_distance_ / wheel_koef_);
    pending_distance_ = Fixed();
}

void MachineGround::Collide(GameObject* other, const FixedVector* position) {
    other->OnCollideMachineGround(this, position);
}

}  // namespace vendrask
