/*
 * Shared steps for the menu widgets: reading the pointer, testing it against a node's box, passing
 * hover changes to the listener, loading a bound animation and recognising the left button. The
 * pointer and the node's world position are compared in scene coordinates. No hover state is kept
 * here; a widget remembers the last answer of IsOver and calls ReportHover when it changes.
 */
#include "game/shell/widgets/control.h"

#include "engine/app/input_event.h"
#include "engine/core/frame_rect.h"
#include "framework/scene/node.h"
#include "game/shell/widgets/button_listener.h"
#include "game/shell/widgets/pointer_source.h"

namespace vendrask {

torvane::FixedVector Control::PointerPosition() const {
    torvane::FixedVector position;
    if (pointer_) pointer_->GetPointerPosition(position);
    return position;
}

bool Control::IsOver(const torvane::FixedVector& point, const torvane::Node* node, torvane::Fixed width,
                     torvane::Fixed height) {
    if (!node) return false;
    const torvane::FrameRect box(node->GetWorldPosition(), torvane::FixedVector(width, height));
    return box.Contains(point);
}

void Control::ReportHover(bool hovered) {
    if (!listener_) return;
    if (hovered) {
        listener_->OnHighlight(this);
    } else {
        listener_->OnUnhighlight(this);
    }
}

std::unique_ptr<torvane::Animation> Control::LoadBound(const torvane::WString& name, torvane::Node* node,
                                                       bool recursive) {
    if (name.size() == 0) return nullptr;
    std::unique_ptr<torvane::Animation> animation = torvane::LoadAnimationFile(name + u".anim");
    // A scene without the widget's node leaves its animations unbound.
    if (animation && node) animation->Bind(node, recursive);
    return animation;
}

// The type is compared first, so the cast is reached only by an event of the asked type; callers
// must pass a key or button type.
bool Control::IsLeftButton(const torvane::Event& event, uint32_t type) {
    // Key and button events are always input events.
    return event.type == type && static_cast<const torvane::InputEvent&>(event).code == 1;
}

}  // namespace vendrask
