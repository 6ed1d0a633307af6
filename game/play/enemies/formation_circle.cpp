/*
 * Spaces creatures evenly on a circle and turns them by adding one shared angle to the phase each
 * was given at spawn. Move places them afresh from the centre, then lets FollowPath shift centre
 * and creatures alike.
 */
#include "game/play/enemies/formation_circle.h"

#include "game/play/objects/creature_keys.h"
#include "game/play/objects/kind_keys.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

namespace {

// 2 pi in single precision, truncated to 16.16.
constexpr Fixed kTwoPi = Fixed::FromRaw(411774);

}  // namespace

FormationCircle::FormationCircle(const FormationCircle& other)
    : Formation(other), radius_(other.radius_), speed_(other.speed_) {}

bool FormationCircle::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    ReadFixedKey(*element, u"Radius", radius_);
    ReadFixedKey(*element, u"Speed", speed_);
    return Formation::Load(element);
}

GameObject* FormationCircle::Clone() {
    return new FormationCircle(*this);
}

FixedVector FormationCircle::OnRing(Fixed angle) const {
    return {Fixed::Multiply(radius_, Fixed::Cos(angle)), Fixed::Multiply(radius_, Fixed::Sin(angle))};
}

void FormationCircle::Spawn() {
    if (count_ < 1 || !PrepareBirth()) return;
    // The count check above keeps this from dividing by zero. A count of 4 gives about 102943 raw,
    // a quarter turn, so the phases are 0, 1, 2 and 3 quarters.
    const Fixed step = Fixed::Divide(kTwoPi, Fixed(count_));
    for (int32_t i = 0; i < count_; ++i) {
        const Fixed phase = Fixed::FromRaw(step.raw * i);
        if (GameObject* creature = SpawnCreature(position_ + OnRing(phase))) phases_[creature] = phase;
    }
}

void FormationCircle::Move(Fixed dt) {
    if (speed_ != Fixed()) {
        angle_ += Fixed::Multiply(Fixed::Multiply(speed_, dt), timeScale_);
        for (GameObject* creature : spawned_)
            MoveCreature(creature, position_ + OnRing(angle_ + phases_[creature]));
    }
    // Must come last: the ring was placed about the old centre, and the path's displacement now
    // carries it to the new one.
    if (path_ != nullptr) FollowPath(dt);
}

}  // namespace vendrask
