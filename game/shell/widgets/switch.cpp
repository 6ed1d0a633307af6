/*
 * Shows an on/off state by playing one animation forwards for on and backwards for off. A click
 * only reaches the listener; the state changes when SetChecked is called, and Update then moves
 * the animation towards it.
 */
#include "game/shell/widgets/switch.h"

#include "game/shell/widgets/button_listener.h"

namespace vendrask {

using torvane::Fixed;

Switch::Switch(PointerSource* pointer, ButtonListener* listener, torvane::Node* node, Fixed width,
               Fixed height, const torvane::WString& switchAnimation)
    : Control(pointer, listener), width_(width), height_(height), node_(node) {
    switch_ = LoadBound(switchAnimation, node_, false);
    if (switch_) switch_->SetProgress(Fixed());
}

Switch::~Switch() = default;

void Switch::SetChecked(bool on, bool seek) {
    checked_ = on;
    if (seek && switch_) switch_->SetProgress(on ? Fixed(1) : Fixed());
}

void Switch::Update(Fixed dt) {
    const bool over = IsOver(PointerPosition(), node_, width_, height_);
    if (over != hovered_) {
        hovered_ = over;
        ReportHover(over);
    }
    // Without its animation a switch shows no state.
    if (!switch_) return;
    // The animation's own time is the only record of how far the change has got, so a switch
    // toggled halfway turns back from where it stands.
    if (checked_) {
        if (switch_->GetTime() != switch_->GetDuration()) switch_->AdvanceClamped(dt);
    } else if (switch_->GetTime() != Fixed()) {
        switch_->AdvanceClamped(-dt);
    }
}

void Switch::OnEvent(torvane::EventPtr event) {
    if (!event || !IsLeftButton(*event, torvane::kEventDown)) return;
    if (hovered_ && listener_) listener_->OnPress(this);
}

}  // namespace vendrask
