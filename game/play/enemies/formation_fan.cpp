/*
 * Flies a group in three stages, the first two timed, with the heading taken from a fixed +x or
 * from directions_, which Spread rewrites when the first stage ends. The path lends only its
 * speed: its position is not applied, so the formation itself stays at the birth point.
 */
#include "game/play/enemies/formation_fan.h"

#include "game/play/objects/creature_keys.h"
#include "game/play/objects/kind_keys.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

namespace {

// pi and pi / 2 in single precision, truncated to 16.16.
constexpr Fixed kPi = Fixed::FromRaw(205887);
constexpr Fixed kHalfPi = Fixed::FromRaw(102943);

const FixedVector kAlongX(Fixed(1), Fixed());

}  // namespace

FormationFan::FormationFan(const FormationFan& other)
    : Formation(other), timeAsOne_(other.timeAsOne_), timeFan_(other.timeFan_) {}

bool FormationFan::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    ReadFixedKey(*element, u"TimeAsOne", timeAsOne_);
    ReadFixedKey(*element, u"TimeFan", timeFan_);
    return Formation::Load(element);
}

GameObject* FormationFan::Clone() {
    return new FormationFan(*this);
}

void FormationFan::Spawn() {
    if (!PrepareBirth()) return;
    for (int32_t i = 0; i < count_; ++i) {
        if (GameObject* creature = SpawnCreature(position_)) directions_[creature] = kAlongX;
    }
}

void FormationFan::Fly(Fixed speed, Fixed dt, bool alongX) {
    for (GameObject* creature : spawned_) {
        const FixedVector direction = alongX ? kAlongX : directions_[creature];
        const FixedVector step =
            FixedVector::Scale(FixedVector::Scale(FixedVector::Scale(direction, speed), dt), timeScale_);
        MoveCreature(creature, *creature->GetPosition() + step);
    }
}

void FormationFan::Spread() {
    // The extra one keeps the outer creatures off the vertical and the divisor above zero when
    // nobody is left. Three survivors get steps of pi / 4, so subtracting pi / 2 gives about -pi /
    // 4, 0 and pi / 4; a lone one flies straight on.
    const Fixed step = Fixed::Divide(kPi, Fixed(static_cast<int32_t>(spawned_.Count()) + 1));
    int32_t k = 0;
    for (GameObject* creature : spawned_) {
        const Fixed angle = Fixed::FromRaw(step.raw * (k + 1)) - kHalfPi;
        directions_[creature] = FixedVector(Fixed::Cos(angle), Fixed::Sin(angle));
        ++k;
    }
}

void FormationFan::Move(Fixed dt) {
    if (path_ == nullptr) return;
    path_->Update(Scaled(dt));
    const Fixed speed = PathSpeed();
    switch (stage_) {
        case StageAsOne:
            timer_ += Fixed::Multiply(dt, timeScale_);
            if (timer_ < timeAsOne_) {
                Fly(speed, dt, true);
            } else {
                // The update that ends a stage moves nobody and drops the overshoot: with
                // TimeAsOne 2, a timer reaching 2.05 restarts from 0.
                timer_ = Fixed();
                stage_ = StageFanning;
                Spread();
            }
            break;
        case StageFanning:
            timer_ += Fixed::Multiply(dt, timeScale_);
            if (timer_ < timeFan_) {
                Fly(speed, dt, false);
            } else {
                stage_ = StageAfter;
            }
            break;
        default:
            // The stored directions stay in the map but no longer steer, so the group ends in
            // parallel flight.
            Fly(speed, dt, true);
            break;
    }
}

}  // namespace vendrask
