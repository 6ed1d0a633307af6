#include "framework/scene/scene.h"

#include "framework/scene/camera.h"

namespace torvane {

Scene::Scene(const WString& name) : Node(name, nullptr) {}

Scene::~Scene() {
    // Cameras inside unregister while the list still exists.
    DeleteChildren();
    // Cameras moved out of the tree must not point back at a scene that is gone.
    for (auto pos = cameras_.Begin(); pos != cameras_.End(); ++pos) (*pos)->ForgetScene(this);
    cameras_.Clear();
}

void Scene::AddCamera(Camera* camera) {
    for (auto pos = cameras_.Begin(); pos != cameras_.End(); ++pos)
        if (*pos == camera) return;
    cameras_.InsertBefore(cameras_.End(), camera);
}

void Scene::RemoveCamera(Camera* camera) {
    cameras_.Remove(camera);
}

Camera* Scene::FindCamera(const WString& name) {
    for (auto pos = cameras_.Begin(); pos != cameras_.End(); ++pos) {
        Camera* camera = *pos;
        if (!(camera->GetName() == name)) continue;
        Scene* scene = camera->GetScene();
        if (scene == this) return camera;
        cameras_.Erase(pos);
        camera->ForgetScene(this);
        if (!scene) return nullptr;
        camera->RegisterWith(scene);
        return camera;
    }
    return nullptr;
}

}  // namespace torvane
