#include "framework/anim/command_list.h"

#include "framework/scene/scene_keys.h"

namespace torvane {

bool CommandList::Load(const XmlElement& element) {
    bool all = true;
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() != Key(SceneKey::Command)) continue;
        Command command;
        if (command.Load(*child)) {
            commands_.push_back(std::move(command));
        } else {
            all = false;
        }
    }
    return all;
}

bool CommandList::Bind(PropertyObject* node, bool recursive) {
    bool all = true;
    for (Command& command : commands_) all = command.Bind(node, recursive) && all;
    return all;
}

void CommandList::Fire(Fixed previous, Fixed time) const {
    for (const Command& command : commands_) command.Fire(previous, time);
}

Fixed CommandList::GetDuration() const {
    Fixed duration;
    for (const Command& command : commands_) {
        if (command.GetTime() > duration) duration = command.GetTime();
    }
    return duration;
}

}  // namespace torvane
