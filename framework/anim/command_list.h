#pragma once

#include <vector>

#include "framework/anim/command.h"

namespace torvane {

// An animation's commands, in file order.
class CommandList {
public:
    CommandList() = default;
    virtual ~CommandList() = default;
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;

    // Appends every "Command" child that loads; false when any failed (the
    // others are still read).
    bool Load(const XmlElement& element);
    // True only when every command found its node.
    bool Bind(PropertyObject* node, bool recursive);
    void Fire(Fixed previous, Fixed time) const;
    // The largest command time, never below 0.
    Fixed GetDuration() const;

    const std::vector<Command>& GetCommands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

}  // namespace torvane
