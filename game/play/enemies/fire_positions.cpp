/*
 * Lists numbered nodes of a scene and spawns an object at each one the first time it is found
 * visible.
 */
#include "game/play/enemies/fire_positions.h"

#include "engine/core/fixed.h"
#include "framework/scene/node.h"
#include "game/play/objects/spawn.h"

namespace vendrask {

void FirePositions::Collect(torvane::Node* root) {
    nodes_.clear();
    if (root == nullptr) return;
    for (int32_t i = 0;; ++i) {
        // With 0, 1 and 3 present, the search stops at 2 and 3 is not listed.
        torvane::Node* node =
            root->FindByName(torvane::WString(u"fire_position_") + torvane::IntToText(i, 10), true);
        if (node == nullptr) return;
        nodes_.push_back(node);
    }
}

void FirePositions::Fire(const torvane::WString& prototype, Level* level) {
    for (torvane::Node*& node : nodes_) {
        if (node == nullptr || !node->IsVisible()) continue;
        SpawnAt(level, prototype, node->GetWorldPosition());
        // Nulled, not erased, which keeps the loop's iteration valid.
        node = nullptr;
    }
}

}  // namespace vendrask
