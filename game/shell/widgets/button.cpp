/*
 * Reports hovering and left clicks to a listener, and plays the highlight and press animations its
 * owner asks for. Update tests the pointer against the node's area and keeps the result in
 * hovered_; OnEvent relies on it, so a click counts by the pointer position of the last update.
 * SetHighlight and Press set flags that Update then plays out.
 */
#include "game/shell/widgets/button.h"

#include "engine/app/input_event.h"
#include "framework/scene/node.h"
#include "framework/scene/scene_keys.h"
#include "game/shell/widgets/button_listener.h"

namespace vendrask {

using torvane::Fixed;

Button::Button(PointerSource* pointer, ButtonListener* listener, torvane::Node* node, Fixed width,
               Fixed height, const torvane::WString& highlightAnimation,
               const torvane::WString& pressAnimation, const torvane::WString& disableAnimation)
    : Control(pointer, listener), width_(width), height_(height), node_(node) {
    // The disable animation is never played: its start is just applied last.
    press_ = LoadBound(pressAnimation, node_, false);
    if (press_) press_->SetProgress(Fixed());
    highlight_ = LoadBound(highlightAnimation, node_, false);
    if (highlight_) highlight_->SetProgress(Fixed());
    disable_ = LoadBound(disableAnimation, node_, false);
    if (disable_) disable_->SetProgress(Fixed());
}

Button::~Button() = default;

void Button::SetHighlight(bool on, bool seek) {
    // Without a highlight animation the flag stays false, whatever is asked.
    if (highlighted_ == on || !highlight_) return;
    if (seek) highlight_->SetProgress(on ? Fixed(1) : Fixed());
    highlighted_ = on;
}

bool Button::Press() {
    if (pressed_ || !press_) return false;
    pressed_ = true;
    press_->SetProgress(Fixed());
    return true;
}

void Button::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (node_) node_->SetBool(torvane::Key(torvane::SceneKey::Visibility), enabled);
    if (!enabled) SetHighlight(false, true);
}

// On the way on, only the finished animation counts; on the way off, any time above zero does.
// With a duration of 1.0, a time of 0.4 gives false while switching on and true while switching
// off.
bool Button::IsHighlightShown() const {
    if (!highlight_) return highlighted_;
    if (highlighted_) return highlight_->GetTime() >= highlight_->GetDuration();
    return highlight_->GetTime() > Fixed();
}

void Button::Update(Fixed dt) {
    const bool over = IsOver(PointerPosition(), node_, width_, height_);
    if (over != hovered_) {
        hovered_ = over;
        // A disabled button follows the pointer without a word.
        if (enabled_) ReportHover(over);
    }
    if (highlight_) {
        if (!highlighted_) {
            highlight_->AdvanceClamped(-dt);
        } else if (highlight_->GetTime() != highlight_->GetDuration()) {
            highlight_->AdvanceClamped(dt);
        }
    }
    // Press sets pressed_ only when press_ exists, so press_ needs no null check here.
    if (pressed_) {
        // The end is tested before advancing, so pressed_ clears one update after the end is
        // reached.
        if (press_->GetTime() >= press_->GetDuration()) {
            pressed_ = false;
        } else {
            press_->AdvanceClamped(dt);
        }
    }
}

void Button::OnEvent(torvane::EventPtr event) {
    if (!event || !IsLeftButton(*event, torvane::kEventDown)) return;
    if (hovered_ && enabled_ && listener_) listener_->OnPress(this);
}

bool EscapeStandsFor(const Button& button, const torvane::Event& event) {
    constexpr uint32_t kEscape = 27;
    // The type is tested before the cast, so code is read only from a down event.
    return button.GetNode() == nullptr && event.type == torvane::kEventDown &&
           static_cast<const torvane::InputEvent&>(event).code == kEscape;
}

}  // namespace vendrask
