/*
 * Moves a point through three stages held in stage_, which only goes forward: a timed run along x,
 * a loop measured in radians, and a run back. Each update takes one step from the controller's
 * current speed, and angle_ is cleared at each stage change because the first two stages use it
 * differently.
 */
#include "framework/motion/path_line_circle.h"

#include "framework/loader/xml_values.h"

namespace torvane {

namespace {

// pi and pi/2 as the single-precision values the data were tuned with.
constexpr Fixed kPi = Fixed::FromRaw(205887);
constexpr Fixed kHalfPi = Fixed::FromRaw(102943);

}  // namespace

// Stage, angle and centre are left out, so a clone starts with the straight run wherever its
// source has got to.
PathLineCircle::PathLineCircle(const PathLineCircle& other)
    : Path(other),
      to_up_(other.to_up_),
      radius_(other.radius_),
      spin_(other.spin_),
      linear_time_(other.linear_time_) {}

bool PathLineCircle::Load(const XmlElement& element) {
    ReadBoolAttribute(element, u"ToUp", to_up_);
    ReadFixedAttribute(element, u"LinearTime", linear_time_);
    ReadFixedAttribute(element, u"Radius", radius_);
    // Converted only when the attribute was read, because a clone's spin_ is already in radians. A
    // "Spin" of 1 becomes about 6.283.
    if (ReadFixedAttribute(element, u"Spin", spin_))
        spin_ = Fixed::Multiply(kPi, Fixed::Multiply(spin_, Fixed(2)));
    return LoadSpeed(element);
}

void PathLineCircle::Update(Fixed dt) {
    if (controller_ == nullptr) return;
    Fixed step = Fixed::Multiply(Speed(), dt);
    switch (stage_) {
        case StraightRun:
            angle_ += dt;
            if (angle_ >= linear_time_) {
                angle_ = Fixed();
                centre_ = {position_.x, to_up_ ? position_.y + radius_ : position_.y - radius_};
                stage_ = Loop;
            } else {
                position_.x += step;
            }
            break;
        case Loop:
            // A loop of radius 0 has no length: it ends at once rather than
            // turning by a division by zero.
            if (radius_ != Fixed()) angle_ += Fixed::Divide(step, radius_);
            if (radius_ == Fixed() || angle_ >= spin_) {
                angle_ = Fixed();
                stage_ = RunBack;
            } else if (to_up_) {
                // At angle 0 this gives the point directly below the centre, which is where the
                // straight run ended, so the loop starts without a jump. The other branch starts
                // directly above its centre for the same reason.
                position_ = {centre_.x + Fixed::Multiply(radius_, Fixed::Cos(angle_ - kHalfPi)),
                             centre_.y + Fixed::Multiply(radius_, Fixed::Sin(angle_ - kHalfPi))};
            } else {
                position_ = {centre_.x + Fixed::Multiply(radius_, Fixed::Cos(kHalfPi - angle_)),
                             centre_.y + Fixed::Multiply(radius_, Fixed::Sin(kHalfPi - angle_))};
            }
            break;
        default:
            position_.x -= step;
            break;
    }
}

std::unique_ptr<Path> PathLineCircle::Clone() const {
    return std::unique_ptr<Path>(new PathLineCircle(*this));
}

}  // namespace torvane
