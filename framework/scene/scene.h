#pragma once

#include "engine/core/list.h"
#include "framework/scene/node.h"

namespace torvane {

class Camera;

// The root of a scene tree; it also lists the cameras registered with it
// (not owned).
class Scene : public Node {
public:
    explicit Scene(const WString& name);
    ~Scene() override;

    Scene* GetScene() override { return this; }

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    // The first listed camera of that name, re-registered with the scene it
    // now belongs to when it was moved; null when there is none or the camera
    // is in no scene any more.
    Camera* FindCamera(const WString& name);

private:
    List<Camera*> cameras_;
};

}  // namespace torvane
