#pragma once

#include <cstdint>

#include "framework/motion/path.h"

namespace torvane {

// A straight run along x, then one loop about a centre above or below the
// point, then a run back toward smaller x for ever. The controller is never
// advanced; its current speed is used.
class PathLineCircle : public Path {
public:
    enum Stage : int32_t { StraightRun = 0, Loop = 1, RunBack = 2 };

    PathLineCircle() = default;

    // "Spin" is read in turns and kept in radians.
    bool Load(const XmlElement& element) override;
    void Update(Fixed dt) override;
    std::unique_ptr<Path> Clone() const override;

    int32_t GetStage() const { return stage_; }
    const FixedVector& GetCentre() const { return centre_; }

private:
    PathLineCircle(const PathLineCircle& other);

    bool to_up_ = false;
    Fixed angle_;  // seconds while running straight, radians in the loop
    Fixed radius_;
    Fixed spin_;
    Fixed linear_time_;
    int32_t stage_ = StraightRun;
    FixedVector centre_;
};

}  // namespace torvane
