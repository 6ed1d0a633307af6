/*
 * Checks how the pointer source turns the mouse position in the window into a position in a
 * camera's scene. The renderer's 64 x 48 size puts the screen centre at (32, 24).
 */
#include "game/shell/widgets/pointer_source.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/camera.h"
#include "framework/scene/scene.h"
#include "tests/framework/framework_test_env.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::FixedVector;

class PointerSourceTest : public torvane::testing::FrameworkTest {
protected:
    torvane::SceneRenderer renderer_{64, 48};
    torvane::Scene scene_{u"scene"};
    PointerSource source_;
};

TEST_F(PointerSourceTest, WithoutCameraThePointerIsAtTheOrigin) {
    MoveMouse(5, 7);
    // A start value other than zero shows that the call overwrites the position, not that it
    // leaves it alone.
    FixedVector position(Fixed(3), Fixed(3));
    source_.GetPointerPosition(position);
    EXPECT_EQ(position, FixedVector());
}

TEST_F(PointerSourceTest, MouseIsMappedIntoTheCamerasScene) {
    torvane::Camera* camera = new torvane::Camera(u"camera", &scene_);
    camera->SetFixed(u"Xpos", Fixed(10));
    source_.SetCamera(camera);
    renderer_.Render(camera);  // places the camera
    struct Case {
        int x, y;
        double sceneX, sceneY;
    };
    // The camera's origin at the screen centre, y upward.
    const Case cases[] = {{32, 24, 10, 0}, {0, 0, -22, 24}, {63, 47, 41, -23}};
    // With the camera at x = 10, scene x is x - 32 + 10 and scene y is 24 - y: the mouse at (63,
    // 47) gives 41 and -23.
    for (const Case& c : cases) {
        MoveMouse(c.x, c.y);
        FixedVector position;
        source_.GetPointerPosition(position);
        EXPECT_EQ(position, FixedVector(Fixed(c.sceneX), Fixed(c.sceneY))) << c.x << ", " << c.y;
    }
}

}  // namespace
}  // namespace vendrask
