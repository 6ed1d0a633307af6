/*
 * Checks which nodes a render pass draws, in what order, and how points convert between scene and
 * screen. Recorder nodes append a letter to a shared log as they are drawn, so the log's text is
 * the draw order. The fixture supplies an 800 x 600 renderer and a scene with one camera; tests
 * add nodes, call Render and compare the log, world positions or converted points.
 */
#include "framework/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/scene/camera.h"
#include "framework/scene/scene.h"
#include "tests/framework/framework_test_env.h"

namespace torvane {
namespace {

using testing::FrameworkTest;

WString W(const char* text) {
    return WString(text);
}

// Draws nothing; writes its name's first letter into a shared log.
class Recorder : public Node {
public:
    Recorder(const char* name, Node* parent, std::string* log, double depth = 0)
        : Node(W(name), parent), log_(log) {
        SetFixed(W("Depth"), Fixed(depth));
    }
    // The camera has to be noted here, during the draw: once Render has returned, GetCamera gives
    // null again.
    void Draw(SceneRenderer& renderer) override {
        log_->push_back(static_cast<char>(GetName()[0]));
        camera_seen = renderer.GetCamera();
    }
    Camera* camera_seen = nullptr;

private:
    std::string* log_;
};

// camera_ is built with the address of scene_, so scene_ must stay declared before it. Nodes made
// with new are left to their parent to destroy.
class SceneRendererTest : public FrameworkTest {
protected:
    SceneRenderer renderer_{800, 600};
    Scene scene_{W("scene")};
    Camera* camera_ = new Camera(W("camera"), &scene_);
    std::string log_;
};

// All three depths are 0, so the order comes only from the tie rule: the node added last is drawn
// first.
TEST_F(SceneRendererTest, DrawsLargerDepthFirstAndEqualDepthsLastCollectedFirst) {
    new Recorder("a", &scene_, &log_);
    new Recorder("b", &scene_, &log_);
    new Recorder("c", &scene_, &log_);
    renderer_.Render(camera_);
    EXPECT_EQ(log_, "cba");
}

TEST_F(SceneRendererTest, DepthsAccumulateAlongThePath) {
    // The child's accumulated depth is 5 - 1 = 4: after 4.5, before 3.
    Recorder* parent = new Recorder("p", &scene_, &log_, 5);
    new Recorder("k", parent, &log_, -1);
    new Recorder("f", &scene_, &log_, 4.5);
    new Recorder("n", &scene_, &log_, 3);
    renderer_.Render(camera_);
    EXPECT_EQ(log_, "pfkn");
}

TEST_F(SceneRendererTest, HiddenSubtreesAreSkippedButPlaced) {
    Recorder* hidden = new Recorder("h", &scene_, &log_);
    Recorder* inside = new Recorder("i", hidden, &log_);
    new Recorder("v", &scene_, &log_);
    hidden->SetBool(W("Visibility"), false);
    hidden->SetFixed(W("Ypos"), Fixed(100));
    inside->SetFixed(W("Xpos"), Fixed(7));
    renderer_.Render(camera_);
    EXPECT_EQ(log_, "v");
    // The hidden node's Ypos still reaches its child: 7 from the child itself and 100 from the
    // parent.
    EXPECT_EQ(inside->GetWorldPosition(), FixedVector(Fixed(7), Fixed(100)));
}

TEST_F(SceneRendererTest, NothingIsDrawnWithoutACameraInAScene) {
    Recorder* node = new Recorder("a", &scene_, &log_);
    renderer_.Render(nullptr);
    // This camera has no parent and so no scene, which is treated like passing no camera at all.
    Camera loose(W("loose"), nullptr);
    renderer_.Render(&loose);
    EXPECT_EQ(log_, "");
    renderer_.Render(camera_);
    EXPECT_EQ(log_, "a");
    EXPECT_EQ(node->camera_seen, camera_);
    EXPECT_EQ(renderer_.GetCamera(), nullptr);

    // A camera taken out of its scene draws nothing any more.
    Node elsewhere(W("elsewhere"), nullptr);
    elsewhere.AddChild(camera_);
    renderer_.Render(camera_);
    // Another draw would have made the log "aa".
    EXPECT_EQ(log_, "a");
}

TEST_F(SceneRendererTest, ConvertsBetweenScreenAndScene) {
    renderer_.Render(camera_);
    // With an unmoved camera the scene's origin is the middle of the screen and y points up, so
    // screen = (400 + x, 300 - y). For example (-50, -20) becomes (350, 320).
    const struct {
        double x, y;
        double sx, sy;
    } unmoved[] = {{0, 0, 400, 300}, {0, 100, 400, 200}, {400, 0, 800, 300}, {-50, -20, 350, 320}};
    for (const auto& c : unmoved) {
        const FixedVector scene(Fixed(c.x), Fixed(c.y));
        const FixedVector screen(Fixed(c.sx), Fixed(c.sy));
        EXPECT_EQ(renderer_.SceneToScreen(camera_, scene), screen) << c.x << "," << c.y;
        EXPECT_EQ(renderer_.ScreenToScene(camera_, screen), scene) << c.sx << "," << c.sy;
    }
    // Without a camera both conversions return a default vector, not the point passed in.
    EXPECT_EQ(renderer_.SceneToScreen(nullptr, FixedVector(Fixed(5), Fixed(5))), FixedVector());
    EXPECT_EQ(renderer_.ScreenToScene(nullptr, FixedVector(Fixed(5), Fixed(5))), FixedVector());

    // A camera moved 100 along x and scaled by 2 shows the scene shifted
    // left and at half size.
    camera_->SetFixed(W("Xpos"), Fixed(100));
    camera_->SetFixed(W("ScaleX"), Fixed(2));
    camera_->SetFixed(W("ScaleY"), Fixed(2));
    renderer_.Render(camera_);
    EXPECT_EQ(renderer_.SceneToScreen(camera_, FixedVector(Fixed(100), Fixed(0))),
              FixedVector(Fixed(400), Fixed(300)));
    // The camera's offset is taken off before its scale divides: (300 - 100) / 2 = 100 gives 400 +
    // 100 = 500, and 40 / 2 = 20 gives 300 - 20 = 280.
    EXPECT_EQ(renderer_.SceneToScreen(camera_, FixedVector(Fixed(300), Fixed(40))),
              FixedVector(Fixed(500), Fixed(280)));
    EXPECT_EQ(renderer_.ScreenToScene(camera_, FixedVector(Fixed(500), Fixed(280))),
              FixedVector(Fixed(300), Fixed(40)));
}

TEST_F(SceneRendererTest, PublishesItself) {
    EXPECT_EQ(SceneRenderer::Instance(), &renderer_);
}

}  // namespace
}  // namespace torvane
