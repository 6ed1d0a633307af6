/*
 * Moves a point in a straight line, with the direction made unit length at load so that the
 * controller alone sets the speed.
 */
#include "framework/motion/path_line.h"

#include "framework/loader/xml_values.h"

namespace torvane {

bool PathLine::Load(const XmlElement& element) {
    ReadFixedAttribute(element, u"DirectionX", direction_.x);
    ReadFixedAttribute(element, u"DirectionY", direction_.y);
    direction_ = FixedVector::Normalize(direction_);
    return LoadSpeed(element);
}

void PathLine::Update(Fixed dt) {
    if (controller_ == nullptr) return;
    // Advancing comes first, so the step uses the speed reached at the end of dt.
    controller_->Advance(dt);
    position_ += FixedVector::Scale(FixedVector::Scale(direction_, Speed()), dt);
}

std::unique_ptr<Path> PathLine::Clone() const {
    return std::unique_ptr<Path>(new PathLine(*this));
}

}  // namespace torvane
