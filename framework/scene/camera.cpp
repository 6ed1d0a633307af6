/*
 * Keeps the scene's camera list and the camera's own registered_ pointer in step, from creation
 * under a parent until destruction.
 */
#include "framework/scene/camera.h"

#include "framework/scene/scene.h"

namespace torvane {

Camera::Camera(const WString& name, Node* parent) : Node(name, parent) {
    if (parent) RegisterWith(parent->GetScene());
}

Camera::Camera(const Camera& other) : Node(other) {}

Camera::~Camera() {
    if (registered_) registered_->RemoveCamera(this);
}

void Camera::RegisterWith(Scene* scene) {
    if (!scene) return;
    // Leaving the former scene first keeps the camera out of two lists.
    if (registered_ && registered_ != scene) registered_->RemoveCamera(this);
    scene->AddCamera(this);
    registered_ = scene;
}

}  // namespace torvane
