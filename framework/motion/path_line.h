#pragma once

#include "framework/motion/path.h"

namespace torvane {

// A straight line along a unit direction.
class PathLine : public Path {
public:
    PathLine() = default;

    bool Load(const XmlElement& element) override;
    void Update(Fixed dt) override;
    std::unique_ptr<Path> Clone() const override;

    const FixedVector& GetDirection() const { return direction_; }

private:
    PathLine(const PathLine&) = default;

    FixedVector direction_;
};

}  // namespace torvane
