#pragma once

#include <cstdint>
#include <vector>

#include "framework/motion/path.h"

namespace torvane {

struct PathSegment {
    Fixed time;
    FixedVector direction;  // unit length
};

// A polyline of timed segments; the last one runs on for ever.
class PathLineSegment : public Path {
public:
    PathLineSegment() = default;

    // Appends the element's segments to those held; false when a "Segment"
    // lacks "Time", "DirectionX" or "DirectionY".
    bool Load(const XmlElement& element) override;
    // Without segments the point stays.
    void Update(Fixed dt) override;
    std::unique_ptr<Path> Clone() const override;

    Fixed GetTimeLeft() const { return time_left_; }
    uint32_t GetIndex() const { return index_; }
    const std::vector<PathSegment>& GetSegments() const { return segments_; }

private:
    PathLineSegment(const PathLineSegment&) = default;

    Fixed time_left_;
    uint32_t index_ = 0;
    std::vector<PathSegment> segments_;
};

}  // namespace torvane
