#pragma once

#include "engine/core/fixed_vector.h"

namespace torvane {
class Camera;
}

namespace vendrask {

// Where the pointer is in the scene of a widget owner: the mouse mapped
// through the owner's camera.
class PointerSource {
public:
    PointerSource() = default;
    virtual ~PointerSource() = default;
    PointerSource(const PointerSource&) = delete;
    PointerSource& operator=(const PointerSource&) = delete;

    // (0, 0) without a camera.
    virtual void GetPointerPosition(torvane::FixedVector& out);

    torvane::Camera* GetCamera() const { return camera_; }
    void SetCamera(torvane::Camera* camera) { camera_ = camera; }

protected:
    torvane::Camera* camera_ = nullptr;  // not owned; may be null
};

}  // namespace vendrask
