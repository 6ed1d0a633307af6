#pragma once

#include <memory>

#include "engine/core/fixed_vector.h"
#include "engine/core/wstring.h"
#include "framework/scene/scene.h"

namespace vendrask {

// The scene tree a level object owns and the one node of it that stands for
// the object. While the object is in a level the node hangs under the level's
// object layer; the destructor takes it back, so the tree is freed whole.
class ObjectScene {
public:
    explicit ObjectScene(const torvane::WString& root_name);
    ~ObjectScene();
    ObjectScene(const ObjectScene&) = delete;
    ObjectScene& operator=(const ObjectScene&) = delete;

    // Loads the scene file into the root (a file that does not load leaves
    // what it could) and finds the named node anywhere in the tree; null when
    // there is none, and every later call then leaves the node alone.
    torvane::Node* Load(const torvane::WString& file, const torvane::WString& node_name);
    // The node's "Xpos" and "Ypos".
    void Place(const torvane::FixedVector& position);
    // Moves the node under the layer (a null layer keeps it in the root).
    void Attach(torvane::Node* layer);

    torvane::Scene* GetRoot() const { return root_.get(); }
    torvane::Node* GetNode() const { return node_; }

private:
    std::unique_ptr<torvane::Scene> root_;
    torvane::Node* node_ = nullptr;
};

}  // namespace vendrask
