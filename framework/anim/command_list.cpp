/*
 * Loads and binds an animation's commands as one list, then offers each time step to them in file
 * order, each deciding for itself whether to fire.
 */
#include "framework/anim/command_list.h"

#include "framework/anim/load_each.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

bool CommandList::Load(const XmlElement& element) {
    return LoadEach(element, Key(SceneKey::Command), commands_);
}

bool CommandList::Bind(PropertyObject* node, bool recursive) {
    return BindEach(commands_, node, recursive);
}

void CommandList::Fire(Fixed previous, Fixed time) const {
    for (const Command& command : commands_) command.Fire(previous, time);
}

Fixed CommandList::GetDuration() const {
    // Starting at 0 keeps commands with negative times from lowering the result.
    Fixed duration;
    for (const Command& command : commands_) {
        if (command.GetTime() > duration) duration = command.GetTime();
    }
    return duration;
}

}  // namespace torvane
