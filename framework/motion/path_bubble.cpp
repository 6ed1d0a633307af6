/*
 * Moves a point along a unit direction that each update first turns toward (0, 1), before the
 * controller advances and the step is added.
 */
#include "framework/motion/path_bubble.h"

#include "framework/loader/xml_values.h"

namespace torvane {

bool PathBubble::Load(const XmlElement& element) {
    ReadFixedAttribute(element, u"DirectionX", direction_.x);
    ReadFixedAttribute(element, u"DirectionY", direction_.y);
    ReadFixedAttribute(element, u"DirectionSpeed", direction_speed_);
    direction_ = FixedVector::Normalize(direction_);
    return LoadSpeed(element);
}

void PathBubble::Update(Fixed dt) {
    if (controller_ == nullptr) return;
    Fixed bend = Fixed::Multiply(direction_speed_, dt);
    direction_.x -= bend;
    direction_.y += bend;
    // The limits stop the turn at vertical. With direction (1, 0) and a bend of 0.05 the result is
    // (0.95, 0.05), which the next line brings back to unit length.
    if (direction_.x < Fixed()) direction_.x = Fixed();
    if (direction_.y > Fixed(1)) direction_.y = Fixed(1);
    direction_ = FixedVector::Normalize(direction_);
    controller_->Advance(dt);
    position_ += FixedVector::Scale(FixedVector::Scale(direction_, Speed()), dt);
}

std::unique_ptr<Path> PathBubble::Clone() const {
    return std::unique_ptr<Path>(new PathBubble(*this));
}

}  // namespace torvane
