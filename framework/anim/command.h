#pragma once

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "engine/xml/xml_element.h"
#include "framework/scene/property_object.h"

namespace torvane {

// An action sent to a node when an animation's time passes a moment, in the
// directions the command is enabled for.
class Command {
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command&) = default;
    Command& operator=(const Command&) = default;

    // True when "Target", "Action" and "Time" are all present.
    bool Load(const XmlElement& element);
    // Binds to the given node's child of the Target name (the node itself for
    // an empty one); true when one was found.
    bool Bind(PropertyObject* node, bool recursive);
    // Offers the step from `previous` to `time`; both bounds count.
    void Fire(Fixed previous, Fixed time) const;

    const WString& GetTarget() const { return target_; }
    const WString& GetAction() const { return action_; }
    bool IsForward() const { return forward_; }
    bool IsBackward() const { return backward_; }
    Fixed GetTime() const { return time_; }
    PropertyObject* GetNode() const { return node_; }

private:
    WString target_;
    WString action_;
    bool forward_ = false;
    bool backward_ = false;
    Fixed time_;
    PropertyObject* node_ = nullptr;
};

}  // namespace torvane
