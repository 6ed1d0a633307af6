#pragma once

#include <memory>

#include "game/shell/widgets/control.h"

namespace vendrask {

// An on/off control. It reports left clicks on it; the owner toggles it.
class Switch : public Control {
public:
    Switch(PointerSource* pointer, ButtonListener* listener, torvane::Node* node, torvane::Fixed width,
           torvane::Fixed height, const torvane::WString& switchAnimation);
    ~Switch() override;

    void Update(torvane::Fixed dt) override;
    void OnEvent(torvane::EventPtr event) override;

    bool IsChecked() const { return checked_; }
    // Seeking shows the new state at once; otherwise it plays in Update.
    void SetChecked(bool on, bool seek);

    bool IsHovered() const { return hovered_; }
    torvane::Node* GetNode() const { return node_; }

private:
    torvane::Fixed width_;
    torvane::Fixed height_;
    bool checked_ = false;
    bool hovered_ = false;
    torvane::Node* node_;  // not owned
    std::unique_ptr<torvane::Animation> switch_;
};

}  // namespace vendrask
