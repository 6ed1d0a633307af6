/*
 * Keeps a speed that each Advance changes by acceleration times dt, without limits: 10 with an
 * acceleration of 4 becomes 12 after half a second.
 */
#include "framework/motion/speed_acceleration.h"

#include "framework/loader/xml_values.h"

namespace torvane {

bool SpeedAcceleration::Load(const XmlElement& element) {
    ReadFixedAttribute(element, u"Speed", speed_);
    ReadFixedAttribute(element, u"Acceleration", acceleration_);
    return true;
}

void SpeedAcceleration::Advance(Fixed dt) {
    speed_ += Fixed::Multiply(acceleration_, dt);
}

std::unique_ptr<SpeedController> SpeedAcceleration::Clone() const {
    return std::unique_ptr<SpeedController>(new SpeedAcceleration(*this));
}

}  // namespace torvane
