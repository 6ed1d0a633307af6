#pragma once

#include "framework/scene/node.h"

namespace torvane {

// The point of view a scene is drawn from. It registers with the scene it is
// created in and remembers that scene, so that it unregisters from the right
// one even after being moved to another tree.
class Camera : public Node {
public:
    Camera(const WString& name, Node* parent);
    // The copy registers with no scene.
    Camera(const Camera& other);
    ~Camera() override;

    Node* Clone() const override { return new Camera(*this); }

    // The scene whose list holds this camera, or null.
    Scene* GetRegisteredScene() const { return registered_; }

private:
    friend class Scene;
    void RegisterWith(Scene* scene);
    void ForgetScene(Scene* scene) {
        if (registered_ == scene) registered_ = nullptr;
    }

    Scene* registered_ = nullptr;
};

}  // namespace torvane
