#pragma once

#include <vector>

#include "engine/core/wstring.h"

namespace torvane {
class Node;
}

namespace vendrask {

class Level;

// The points of a scene from which one volley fires: the nodes
// "fire_position_0", "fire_position_1", ... up to the first missing one. The
// volley's animation decides when each fires by showing its node; each fires
// at most once per volley.
class FirePositions {
public:
    // Forgets the earlier list and looks the nodes up under root (none for a
    // null root).
    void Collect(torvane::Node* root);
    // Spawns one object of the prototype at every listed node that has become
    // visible, and drops those nodes from the list, whether the prototype
    // exists or not.
    void Fire(const torvane::WString& prototype, Level* level);

    const std::vector<torvane::Node*>& GetNodes() const { return nodes_; }

private:
    std::vector<torvane::Node*> nodes_;
};

}  // namespace vendrask
