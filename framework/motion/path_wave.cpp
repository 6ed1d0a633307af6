/*
 * Moves a point along x by accumulated steps while y is computed afresh from origin_, the phase
 * and the total wave time, so errors in y do not build up.
 */
#include "framework/motion/path_wave.h"

#include "framework/loader/xml_values.h"

namespace torvane {

// The clone's origin is the source's current position, not its origin, while the wave time carries
// on.
PathWave::PathWave(const PathWave& other)
    : Path(other),
      amplitude_(other.amplitude_),
      period_(other.period_),
      phase_(other.phase_),
      wave_time_(other.wave_time_),
      origin_(other.position_),
      to_left_(other.to_left_) {}

bool PathWave::Load(const XmlElement& element) {
    ReadFixedAttribute(element, u"Amplitude", amplitude_);
    ReadFixedAttribute(element, u"Period", period_);
    ReadFixedAttribute(element, u"Phase", phase_);
    ReadBoolAttribute(element, u"ToLeft", to_left_);
    return LoadSpeed(element);
}

void PathWave::Update(Fixed dt) {
    if (controller_ == nullptr) return;
    controller_->Advance(dt);
    Fixed step = Fixed::Multiply(Speed(), dt);
    position_.x += to_left_ ? -step : step;
    wave_time_ += dt;
    position_.y =
        origin_.y + Fixed::Multiply(amplitude_, Fixed::Sin(phase_ + Fixed::Multiply(wave_time_, period_)));
}

void PathWave::SetPosition(const FixedVector& position) {
    position_ = position;
    // Without this the next update would put y back on the wave about the old origin.
    origin_ = position;
}

std::unique_ptr<Path> PathWave::Clone() const {
    return std::unique_ptr<Path>(new PathWave(*this));
}

}  // namespace torvane
