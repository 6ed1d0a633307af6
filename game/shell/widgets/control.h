#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/fixed_vector.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "game/shell/events/event_listener.h"

namespace torvane {
class Node;
}

namespace vendrask {

class ButtonListener;
class PointerSource;

// The base of the menu widgets: each moves scene nodes that its owner's
// scene holds through its animations, asks its pointer source where the
// pointer is, and reports to its listener. It sees every window event; its
// owner updates it once a frame.
class Control : public EventListener {
public:
    Control(PointerSource* pointer, ButtonListener* listener) : pointer_(pointer), listener_(listener) {}
    ~Control() override = default;

    virtual void Update(torvane::Fixed dt) { (void)dt; }

protected:
    // (0, 0) without a pointer source.
    torvane::FixedVector PointerPosition() const;
    // Whether the point lies on the box of the given size centred on the
    // node's world position (edges included); never on a missing node.
    static bool IsOver(const torvane::FixedVector& point, const torvane::Node* node, torvane::Fixed width,
                       torvane::Fixed height);
    // Tells the listener, when there is one, that the pointer came or went.
    void ReportHover(bool hovered);
    // name + ".anim" bound to node, or null for an empty name or a file that
    // does not load.
    static std::unique_ptr<torvane::Animation> LoadBound(const torvane::WString& name, torvane::Node* node,
                                                         bool recursive);
    // Whether the event is the left mouse button going down or up.
    static bool IsLeftButton(const torvane::Event& event, uint32_t type);

    PointerSource* pointer_;    // not owned
    ButtonListener* listener_;  // not owned; may be null
};

}  // namespace vendrask
