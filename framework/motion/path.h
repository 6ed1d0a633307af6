#pragma once

#include <memory>

#include "engine/core/fixed_vector.h"
#include "engine/core/wstring.h"
#include "engine/xml/xml_element.h"
#include "framework/motion/speed_controller.h"

namespace torvane {

// Moves a point each frame at the speed of its controller. Every kind does
// nothing while it has no controller.
class Path {
public:
    Path() = default;
    virtual ~Path() = default;

    // Reads the kind's attributes, then the "Speed" element. On a clone,
    // present attributes replace the values and absent ones keep them.
    virtual bool Load(const XmlElement& element);
    virtual void Update(Fixed dt);
    virtual void SetPosition(const FixedVector& position);
    virtual std::unique_ptr<Path> Clone() const = 0;

    const FixedVector& GetPosition() const { return position_; }
    SpeedController* GetController() const { return controller_.get(); }

protected:
    Path(const Path& other);
    Path& operator=(const Path&) = delete;

    // The first "Speed" child with a child element names a speed-library
    // entry; its clone replaces the controller and loads that child's
    // attributes. True without such a child; false for a name the library
    // (or a missing library) does not hold.
    bool LoadSpeed(const XmlElement& element);
    Fixed Speed() const { return controller_->GetSpeed(); }

    std::unique_ptr<SpeedController> controller_;
    FixedVector position_;
};

// A new path of the kind named exactly "PathLine", "PathWave",
// "PathLineSegment", "PathLineCircle" or "PathBubble", or null.
std::unique_ptr<Path> CreatePath(const WString& kind);

}  // namespace torvane
