#pragma once

#include "framework/motion/speed_controller.h"

namespace torvane {

// A speed that grows by a constant acceleration (units per second per second).
class SpeedAcceleration : public SpeedController {
public:
    SpeedAcceleration() = default;

    // "Speed" and "Acceleration" when present; always true.
    bool Load(const XmlElement& element) override;
    void Advance(Fixed dt) override;
    std::unique_ptr<SpeedController> Clone() const override;

    Fixed GetAcceleration() const { return acceleration_; }

private:
    SpeedAcceleration(const SpeedAcceleration&) = default;

    Fixed acceleration_;
};

}  // namespace torvane
