#pragma once

#include "framework/motion/path.h"

namespace torvane {

// Runs along x at the controller's speed while y follows a sine wave about
// the origin's y.
class PathWave : public Path {
public:
    PathWave() = default;

    bool Load(const XmlElement& element) override;
    void Update(Fixed dt) override;
    // Also moves the origin.
    void SetPosition(const FixedVector& position) override;
    std::unique_ptr<Path> Clone() const override;

private:
    PathWave(const PathWave& other);

    Fixed amplitude_;
    Fixed period_;  // an angular rate, radians per second
    Fixed phase_;
    Fixed wave_time_;
    FixedVector origin_;
    bool to_left_ = false;
};

}  // namespace torvane
