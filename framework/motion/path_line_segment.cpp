/*
 * Moves a point along a list of timed directions. Load builds the list and rewinds to its front,
 * and Update counts time_left_ down to choose the direction before it advances the controller and
 * moves.
 */
#include "framework/motion/path_line_segment.h"

#include "framework/loader/xml_values.h"

namespace torvane {

bool PathLineSegment::Load(const XmlElement& element) {
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() != u"Segment") continue;
        PathSegment segment;
        bool complete = ReadFixedAttribute(*child, u"Time", segment.time);
        complete = ReadFixedAttribute(*child, u"DirectionX", segment.direction.x) && complete;
        complete = ReadFixedAttribute(*child, u"DirectionY", segment.direction.y) && complete;
        if (!complete) return false;
        segment.direction = FixedVector::Normalize(segment.direction);
        segments_.push_back(segment);
    }
    index_ = 0;
    time_left_ = segments_.empty() ? Fixed() : segments_.front().time;
    return LoadSpeed(element);
}

void PathLineSegment::Update(Fixed dt) {
    if (controller_ == nullptr || segments_.empty()) return;
    time_left_ -= dt;
    // At most one segment is passed per call, and time overrun is not carried over: with 0.02 left
    // and a dt of 0.05, the next segment still gets its full time. On the last segment time_left_
    // just keeps falling.
    if (time_left_ <= Fixed() && index_ + 1 < segments_.size()) {
        ++index_;
        time_left_ = segments_[index_].time;
    }
    controller_->Advance(dt);
    position_ += FixedVector::Scale(FixedVector::Scale(segments_[index_].direction, Speed()), dt);
}

std::unique_ptr<Path> PathLineSegment::Clone() const {
    return std::unique_ptr<Path>(new PathLineSegment(*this));
}

}  // namespace torvane
