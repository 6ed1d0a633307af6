#pragma once

#include <memory>

#include "game/shell/widgets/control.h"

namespace vendrask {

// A thumb dragged along a track, horizontal or vertical. While it is dragged
// it reports every frame the thumb is off centre, so the owner can apply
// GetValue as the thumb moves. A slider without a listener never drags.
class Slider : public Control {
public:
    // The track's size; an empty animation name means none.
    Slider(PointerSource* pointer, ButtonListener* listener, torvane::Node* track, torvane::Node* thumb,
           torvane::Fixed width, torvane::Fixed height, bool vertical,
           const torvane::WString& slideAnimation);
    ~Slider() override;

    void Update(torvane::Fixed dt) override;
    void OnEvent(torvane::EventPtr event) override;

    // 0 to 1.0 along the track.
    torvane::Fixed GetValue() const;
    // Clamped to 0 to 1.0.
    void SetValue(torvane::Fixed value);

    bool IsDragging() const { return dragging_; }
    bool IsHovered() const { return hovered_; }
    torvane::Fixed GetDisplacement() const { return displacement_; }

private:
    // Along the slider's axis.
    torvane::Fixed Size() const { return vertical_ ? height_ : width_; }
    void PlaceThumb(torvane::Fixed offset);

    torvane::Fixed displacement_;
    torvane::Fixed width_;
    torvane::Fixed height_;
    bool vertical_;
    bool dragging_ = false;
    bool hovered_ = false;
    torvane::Node* track_;  // not owned
    torvane::Node* thumb_;  // not owned
    std::unique_ptr<torvane::Animation> slide_;
};

}  // namespace vendrask
