#pragma once

#include "framework/motion/path.h"

namespace torvane {

// A line that bends toward straight up, like a rising bubble.
class PathBubble : public Path {
public:
    PathBubble() = default;

    bool Load(const XmlElement& element) override;
    void Update(Fixed dt) override;
    std::unique_ptr<Path> Clone() const override;

    const FixedVector& GetDirection() const { return direction_; }

private:
    PathBubble(const PathBubble&) = default;

    FixedVector direction_;
    Fixed direction_speed_;
};

}  // namespace torvane
