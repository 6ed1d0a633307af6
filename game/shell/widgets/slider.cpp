/*
 * Moves a thumb along a track and turns its offset from the track's centre into a value from 0 to
 * 1. Update does the hover test and the dragging, while OnEvent only starts and ends a drag,
 * relying on the hover state of the last Update. When there is a slide animation, its progress
 * holds the value; otherwise the value is worked out from the thumb's position.
 */
#include "game/shell/widgets/slider.h"

#include "framework/scene/node.h"
#include "framework/scene/scene_keys.h"
#include "game/shell/widgets/button_listener.h"

namespace vendrask {

using torvane::Fixed;

Slider::Slider(PointerSource* pointer, ButtonListener* listener, torvane::Node* track, torvane::Node* thumb,
               Fixed width, Fixed height, bool vertical, const torvane::WString& slideAnimation)
    : Control(pointer, listener),
      width_(width),
      height_(height),
      vertical_(vertical),
      track_(track),
      thumb_(thumb) {
    slide_ = LoadBound(slideAnimation, track_, true);
    if (thumb_) {
        thumb_->SetFixed(torvane::Key(torvane::SceneKey::Xpos), Fixed());
        thumb_->SetFixed(torvane::Key(torvane::SceneKey::Ypos), Fixed());
    }
    if (slide_) slide_->SetProgress(Fixed::FromRaw(0x8000));
}

Slider::~Slider() = default;

void Slider::PlaceThumb(Fixed offset) {
    if (!thumb_) return;
    thumb_->SetFixed(torvane::Key(torvane::SceneKey::Xpos), vertical_ ? Fixed() : offset);
    thumb_->SetFixed(torvane::Key(torvane::SceneKey::Ypos), vertical_ ? offset : Fixed());
}

Fixed Slider::GetValue() const {
    if (slide_) return slide_->GetProgress();
    const Fixed size = Size();
    Fixed position;
    if (thumb_) position = vertical_ ? thumb_->GetY() : thumb_->GetX();
    // Shifts the centred offset to start at 0: on a track of size 200, a thumb at 50 gives (50 +
    // 100) / 200 = 0.75.
    return (position + size / Fixed(2)) / size;
}

void Slider::SetValue(Fixed value) {
    if (value < Fixed()) value = Fixed();
    if (value > Fixed(1)) value = Fixed(1);
    if (slide_) slide_->SetProgress(value);
    const Fixed size = Size();
    // The inverse of GetValue: 0.25 on a track of size 200 puts the thumb at 50 - 100 = -50.
    PlaceThumb(size * value - size / Fixed(2));
}

void Slider::Update(Fixed dt) {
    (void)dt;
    const torvane::FixedVector pointer = PointerPosition();
    const bool over = IsOver(pointer, track_, width_, height_);
    if (over != hovered_) {
        hovered_ = over;
        ReportHover(over);
    }
    if (!dragging_) return;
    const Fixed size = Size();
    const Fixed half = size / Fixed(2);
    Fixed d;
    if (track_) {
        const torvane::FixedVector centre = track_->GetWorldPosition();
        d = vertical_ ? pointer.y - centre.y : pointer.x - centre.x;
    }
    // Beyond either end the thumb stops at that end, so the progress set below stays within 0 to
    // 1.
    if (Fixed::Abs(d) <= half) {
        displacement_ = d;
    } else {
        displacement_ = d > Fixed() ? half : -half;
    }
    PlaceThumb(displacement_);
    if (slide_) slide_->SetProgress((displacement_ + half) / size);
    if (displacement_ != Fixed() && listener_) listener_->OnPress(this);
}

void Slider::OnEvent(torvane::EventPtr event) {
    if (!event) return;
    if (event->type == torvane::kEventMouseMove && hovered_ && dragging_ && listener_)
        listener_->OnPress(this);
    if (IsLeftButton(*event, torvane::kEventDown) && hovered_ && listener_) dragging_ = true;
    // Hover is not asked for here, so letting go of the button off the track still ends the drag.
    if (IsLeftButton(*event, torvane::kEventUp) && listener_) dragging_ = false;
}

}  // namespace vendrask
