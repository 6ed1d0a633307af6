/*
 * Gives controllers a default behaviour of constant speed, and maps kind names to new controllers
 * that SpeedLibrary's reader then loads and keeps as prototypes.
 */
#include "framework/motion/speed_controller.h"

#include "framework/motion/speed_acceleration.h"
#include "framework/motion/speed_segment.h"

namespace torvane {

bool SpeedController::Load(const XmlElement&) {
    return true;
}

void SpeedController::Advance(Fixed) {}

std::unique_ptr<SpeedController> CreateSpeedController(const WString& kind) {
    if (kind == u"SpeedAcceleration") return std::make_unique<SpeedAcceleration>();
    if (kind == u"SpeedSegment") return std::make_unique<SpeedSegment>();
    return nullptr;
}

}  // namespace torvane
