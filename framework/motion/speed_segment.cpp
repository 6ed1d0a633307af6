/*
 * Produces a speed from a repeating list of timed segments. Load appends segments and sets the
 * starting speed, then Advance adds up elapsed_ within the segment at index_ and wraps to the
 * first after the last.
 */
#include "framework/motion/speed_segment.h"

#include "framework/loader/xml_values.h"

namespace torvane {

SpeedSegment::SpeedSegment(const SpeedSegment& other) : SpeedController(other), segments_(other.segments_) {}

bool SpeedSegment::Load(const XmlElement& element) {
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() != u"Segment") continue;
        SpeedSegmentEntry entry;
        ReadFixedAttribute(*child, u"TimeDuration", entry.time_duration);
        ReadFixedAttribute(*child, u"Speed", entry.speed);
        ReadFixedAttribute(*child, u"Acceleration", entry.acceleration);
        segments_.push_back(entry);
    }
    if (!segments_.empty()) speed_ = segments_.front().speed;
    return true;
}

void SpeedSegment::Advance(Fixed dt) {
    if (segments_.empty()) return;
    elapsed_ += dt;
    const SpeedSegmentEntry& current = segments_[index_];
    // The change happens only once the duration is exceeded, and the excess counts toward the next
    // segment. With duration 1 and elapsed 1.25, a next segment of speed 10 and acceleration 4
    // starts at 10 + 4 x 0.25 = 11.
    if (current.time_duration != Fixed() && elapsed_ > current.time_duration) {
        elapsed_ -= current.time_duration;
        index_ = index_ + 1 < segments_.size() ? index_ + 1 : 0;
        const SpeedSegmentEntry& next = segments_[index_];
        speed_ = next.speed + Fixed::Multiply(next.acceleration, elapsed_);
    } else {
        speed_ += Fixed::Multiply(current.acceleration, dt);
    }
}

std::unique_ptr<SpeedController> SpeedSegment::Clone() const {
    return std::unique_ptr<SpeedController>(new SpeedSegment(*this));
}

}  // namespace torvane
