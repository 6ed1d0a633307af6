#pragma once

#include <memory>

#include "game/shell/widgets/control.h"

namespace vendrask {

// A push button: it reports the pointer coming and going and left clicks on
// it; the owner decides what to highlight and when to play the press.
class Button : public Control {
public:
    // Empty animation names mean no such animation. A disabled button is
    // hidden and silent.
    Button(PointerSource* pointer, ButtonListener* listener, torvane::Node* node, torvane::Fixed width,
           torvane::Fixed height, const torvane::WString& highlightAnimation,
           const torvane::WString& pressAnimation, const torvane::WString& disableAnimation);
    ~Button() override;

    void Update(torvane::Fixed dt) override;
    void OnEvent(torvane::EventPtr event) override;

    // Seeking shows the new state at once; otherwise it plays in Update.
    void SetHighlight(bool on, bool seek);
    // False while the press still plays or without a press animation.
    bool Press();
    void SetEnabled(bool enabled);
    bool IsHighlightShown() const;

    bool IsHovered() const { return hovered_; }
    bool IsHighlighted() const { return highlighted_; }
    bool IsPressed() const { return pressed_; }
    bool IsEnabled() const { return enabled_; }
    torvane::Node* GetNode() const { return node_; }

private:
    torvane::Fixed width_;
    torvane::Fixed height_;
    bool hovered_ = false;
    bool highlighted_ = false;
    bool pressed_ = false;
    bool enabled_ = true;
    torvane::Node* node_;  // not owned
    std::unique_ptr<torvane::Animation> highlight_;
    std::unique_ptr<torvane::Animation> press_;
    std::unique_ptr<torvane::Animation> disable_;
};

// Whether the event is Escape going down while the button has no node to be
// clicked on: a scene without it would leave the screen with no way on, so
// Escape then does what the button would.
bool EscapeStandsFor(const Button& button, const torvane::Event& event);

}  // namespace vendrask
