/*
 * Loads one timed action, finds the node it is sent to, and sends it when an offered step covers
 * its moment in an enabled direction.
 */
#include "framework/anim/command.h"

#include "framework/loader/xml_values.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

bool Command::Load(const XmlElement& element) {
    WString time;
    bool complete = element.GetAttribute(Key(SceneKey::Target), target_);
    // The read stands left of && so that it runs even when an earlier attribute was missing.
    complete = element.GetAttribute(Key(SceneKey::Action), action_) && complete;
    complete = element.GetAttribute(Key(SceneKey::Time), time) && complete;
    if (!complete) return false;
    ParseFixed(time, time_);
    ReadBoolAttribute(element, Key(SceneKey::Forward), forward_);
    ReadBoolAttribute(element, Key(SceneKey::Backward), backward_);
    return true;
}

bool Command::Bind(PropertyObject* node, bool recursive) {
    node_ = node == nullptr ? nullptr : node->FindChild(target_, recursive);
    return node_ != nullptr;
}

void Command::Fire(Fixed previous, Fixed time) const {
    if (node_ == nullptr) return;
    // Equal ends count as forward, so a standing step never fires a backward-only command.
    bool fires = time >= previous ? forward_ && previous <= time_ && time_ <= time
                                  : backward_ && time <= time_ && time_ <= previous;
    if (fires) node_->Command(action_);
}

}  // namespace torvane
