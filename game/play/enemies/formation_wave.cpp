/*
 * Gives each creature a clock of its own, set back by delta_ from the one before, and derives both
 * its spawn distance and its later height from that clock.
 */
#include "game/play/enemies/formation_wave.h"

#include "game/play/objects/creature_keys.h"
#include "game/play/objects/kind_keys.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;

FormationWave::FormationWave(const FormationWave& other)
    : Formation(other), delta_(other.delta_), period_(other.period_), amplitude_(other.amplitude_) {}

bool FormationWave::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    ReadFixedKey(*element, u"Amplitude", amplitude_);
    ReadFixedKey(*element, u"Period", period_);
    ReadFixedKey(*element, u"Delta", delta_);
    return Formation::Load(element);
}

GameObject* FormationWave::Clone() {
    return new FormationWave(*this);
}

void FormationWave::Spawn() {
    if (!PrepareBirth()) return;
    const Fixed speed = PathSpeed();
    Fixed t;
    for (int32_t i = 0; i < count_; ++i) {
        const FixedVector at(position_.x + Fixed::Multiply(speed, t), position_.y);
        if (GameObject* creature = SpawnCreature(at)) waves_[creature] = Wave{at, t};
        // At speed 100 and Delta 0.5 the first three creatures start 0, 50 and 100 behind the
        // birth point, with clocks of 0, -0.5 and -1.
        t -= delta_;
    }
}

void FormationWave::Move(Fixed dt) {
    if (path_ == nullptr) return;
    path_->Update(Scaled(dt));
    const Fixed speed = PathSpeed();
    for (GameObject* creature : spawned_) {
        Wave& wave = waves_[creature];
        wave.time += Scaled(dt);
        // x builds on the current position, but y is worked out from the spawn height, so the
        // swing does not drift. Period multiplies the time, so a larger value swings faster.
        const FixedVector at(
            creature->GetPosition()->x + Fixed::Multiply(Fixed::Multiply(speed, dt), timeScale_),
            wave.base.y + Fixed::Multiply(amplitude_, Fixed::Sin(Fixed::Multiply(wave.time, period_))));
        MoveCreature(creature, at);
    }
}

}  // namespace vendrask
