#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "engine/xml/xml_element.h"

namespace torvane {

// A scalar speed that changes with time; paths scale their direction by it.
class SpeedController {
public:
    SpeedController() = default;
    virtual ~SpeedController() = default;

    // The base accepts everything.
    virtual bool Load(const XmlElement& element);
    virtual void Advance(Fixed dt);
    virtual std::unique_ptr<SpeedController> Clone() const = 0;

    Fixed GetSpeed() const { return speed_; }
    void SetSpeed(Fixed speed) { speed_ = speed; }

protected:
    SpeedController(const SpeedController&) = default;
    SpeedController& operator=(const SpeedController&) = default;

    Fixed speed_;
};

// A new controller of the kind named exactly "SpeedAcceleration" or
// "SpeedSegment", or null.
std::unique_ptr<SpeedController> CreateSpeedController(const WString& kind);

}  // namespace torvane
