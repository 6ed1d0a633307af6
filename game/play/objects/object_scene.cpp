/*
 * Builds an object's private scene tree and lends one node of it to a level layer. Load has to
 * come first, because Place and Attach work on the node it finds.
 */
#include "game/play/objects/object_scene.h"

#include "framework/scene/scene_file.h"
#include "game/play/objects/creature_keys.h"

namespace vendrask {

ObjectScene::ObjectScene(const torvane::WString& root_name)
    : root_(std::make_unique<torvane::Scene>(root_name)) {}

ObjectScene::~ObjectScene() {
    // Runs before root_ is destroyed, so the node is back in the tree by then.
    if (node_ != nullptr) root_->AddChild(node_);
}

torvane::Node* ObjectScene::Load(const torvane::WString& file, const torvane::WString& node_name) {
    torvane::LoadSceneFile(file, *root_);
    node_ = root_->FindByName(node_name, true);
    return node_;
}

void ObjectScene::Place(const torvane::FixedVector& position) {
    MoveNode(node_, position);
}

void ObjectScene::Attach(torvane::Node* layer) {
    if (node_ != nullptr && layer != nullptr) layer->AddChild(node_);
}

}  // namespace vendrask
