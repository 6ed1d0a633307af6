#pragma once

#include <cstdint>
#include <vector>

#include "framework/motion/speed_controller.h"

namespace torvane {

struct SpeedSegmentEntry {
    Fixed time_duration;
    Fixed speed;
    Fixed acceleration;
};

// A cycle of timed segments, each starting at its own speed and accelerating
// by its own rate; a segment of duration 0 never ends.
class SpeedSegment : public SpeedController {
public:
    SpeedSegment() = default;

    // Appends a segment per "Segment" child and starts at the first one's
    // speed; always true.
    bool Load(const XmlElement& element) override;
    // At most one segment change per call. Without segments nothing changes.
    void Advance(Fixed dt) override;
    // Keeps the speed and the segments, and starts again at the first segment.
    std::unique_ptr<SpeedController> Clone() const override;

    Fixed GetElapsed() const { return elapsed_; }
    uint32_t GetIndex() const { return index_; }
    const std::vector<SpeedSegmentEntry>& GetSegments() const { return segments_; }

private:
    SpeedSegment(const SpeedSegment& other);

    Fixed elapsed_;
    uint32_t index_ = 0;
    std::vector<SpeedSegmentEntry> segments_;
};

}  // namespace torvane
