/*
 * Turns a node tree into device draw calls. Render walks the scene to update world matrices and
 * record visible nodes, sorts the records by depth, and calls Draw on each node with this
 * renderer. The bitmap, frame and text methods combine the node's matrix with view_, which Render
 * sets before the first Draw. BeginFrame and EndFrame only pass through to the video device and
 * fail without one.
 */
#include "framework/render/scene_renderer.h"

#include <algorithm>

#include "engine/font/font.h"
#include "engine/video/bitmap.h"
#include "engine/video/texture.h"
#include "engine/video/video_device.h"
#include "framework/scene/camera.h"
#include "framework/scene/node.h"
#include "framework/scene/scene.h"

namespace torvane {

namespace {

// -floor(size / 2) for a whole pixel size.
Fixed MinusHalf(uint32_t size) {
    return -Fixed(size >> 1);
}

// -floor(size / 2) in whole pixels for a size in Fixed pixels.
Fixed MinusHalf(Fixed size) {
    // The first shift halves the size and the other two drop the fraction: 5.5 gives 2.75, then 2,
    // and the result is -2.
    return -Fixed::FromRaw(((size.raw >> 1) >> 16) << 16);
}

Matrix Translation(Fixed x, Fixed y) {
    Matrix m;
    m.SetTranslation(x, y);
    return m;
}

}  // namespace

// The halves are rounded down, so the screen centre is a whole pixel: a width of 801 gives 400.
SceneRenderer::SceneRenderer(uint32_t width, uint32_t height)
    : width_(width), height_(height), half_width_(width >> 1), half_height_(height >> 1) {
    instance_ = this;
}

SceneRenderer::~SceneRenderer() {
    // A renderer created later takes over the instance, and destroying this one must not unpublish
    // it.
    if (instance_ == this) instance_ = nullptr;
}

bool SceneRenderer::BeginFrame(bool clear) {
    VideoDevice* device = VideoDevice::Instance();
    return device && device->BeginFrame(clear);
}

bool SceneRenderer::EndFrame() {
    VideoDevice* device = VideoDevice::Instance();
    return device && device->EndFrame();
}

// Depth and visibility accumulate from the root: a node at depth 2 under a parent at 3 sorts at 5,
// and a hidden parent hides its whole subtree.
void SceneRenderer::Collect(Node& node, const Matrix& parent, Fixed parentDepth, bool parentVisible) {
    const Fixed depth = parentDepth + node.GetDepth();
    const Matrix& world = node.UpdateWorldMatrix(parent);
    const bool visible = parentVisible && node.IsVisible();
    if (visible) records_.push_back({&node, 0, depth});
    // Hidden subtrees are walked too, so that their world positions stay current.
    for (Node* child : node.GetChildren()) Collect(*child, world, depth, visible);
}

void SceneRenderer::Render(Camera* camera) {
    if (!camera) return;
    Scene* scene = camera->GetScene();
    if (!scene) return;
    camera_ = camera;
    records_.clear();
    Collect(*scene, Matrix(), Fixed(0), true);
    // Taken after Collect, because the walk is what brings the scene's world matrices up to date
    // for this frame.
    view_ = camera->GetWorldMatrix().Inverse();

    // Largest depth first; equal depths in the reverse of collection order.
    std::reverse(records_.begin(), records_.end());
    // The sort must be stable to keep the reversed order among equals. Nodes collected as A, B, C
    // with depths 1, 1, 2 draw as C, B, A, so at equal depth a parent is drawn over its children.
    std::stable_sort(records_.begin(), records_.end(),
                     [](const DrawRecord& a, const DrawRecord& b) { return a.depth > b.depth; });
    for (const DrawRecord& record : records_) record.node->Draw(*this);

    camera_ = nullptr;
    records_.clear();
}

Matrix SceneRenderer::ScreenTransform(const Matrix& placement, const Matrix& node) const {
    // The order matters: placement centres the picture on its own origin first, so the node's
    // rotation or scale acts about the middle and not about a corner.
    Matrix m = placement;
    m.Multiply(node);
    m.Multiply(view_);
    m.Translate(Fixed(half_width_), Fixed(half_height_));
    return m;
}

void SceneRenderer::DrawBitmap(Bitmap& bitmap, const Matrix& node, const Tint& tint) {
    Texture* texture = bitmap.GetTexture();
    VideoDevice* device = VideoDevice::Instance();
    if (!texture || !device) return;
    const Matrix placement = Translation(MinusHalf(texture->Width()), MinusHalf(texture->Height()));
    device->DrawImage(texture, ScreenTransform(placement, node), tint);
}

void SceneRenderer::DrawFrame(Bitmap& bitmap, const FrameRect& frame, const Matrix& node, const Tint& tint) {
    Texture* texture = bitmap.GetTexture();
    VideoDevice* device = VideoDevice::Instance();
    if (!texture || !device) return;
    // The offset comes from the frame's size, not the texture's, since only that part is drawn.
    const Matrix placement = Translation(MinusHalf(frame.GetWidth()), MinusHalf(frame.GetHeight()));
    device->DrawSprite(texture, ScreenTransform(placement, node), tint, frame);
}

void SceneRenderer::DrawText(Font& font, const Matrix& node, const WString& text, uint32_t colour,
                             bool leftTop, Fixed transparency) {
    TextSize size;
    font.Measure(size, text.data());
    const Matrix placement = leftTop ? Matrix() : Translation(MinusHalf(size.width), MinusHalf(size.height));
    FixedVector origin;
    // Transforming (0, 0) extracts just the final position, so the node's rotation and scale never
    // reach the glyphs.
    ScreenTransform(placement, node).TransformPoint(origin);
    // x is rounded down to a whole pixel, so -0.5 becomes -1. y keeps its fraction but passes
    // through single precision, whose 24 significant bits can round the lowest fraction bits
    // beyond 256 pixels.
    const Fixed x = Fixed::FromRaw((origin.x.raw >> 16) << 16);
    const Fixed y =
        Fixed(static_cast<double>(static_cast<float>(static_cast<double>(origin.y.raw) / 65536.0)));
    font.Draw(x, y, text.data(), colour, Fixed(1) - transparency);
}

FixedVector SceneRenderer::SceneToScreen(const Camera* camera, const FixedVector& point) const {
    if (!camera) return {};
    // y is negated because screen y grows downward. On an 800 by 600 screen with an identity
    // camera matrix, (10, 20) becomes (10, -20) and then (410, 280).
    Matrix m = Translation(point.x, -point.y);
    m.Multiply(camera->GetWorldMatrix().Inverse());
    m.Translate(Fixed(half_width_), Fixed(half_height_));
    FixedVector result;
    m.TransformPoint(result);
    return result;
}

FixedVector SceneRenderer::ScreenToScene(const Camera* camera, const FixedVector& screen) const {
    if (!camera) return {};
    Matrix m = Translation(screen.x - Fixed(half_width_), Fixed(half_height_) - screen.y);
    m.Multiply(camera->GetWorldMatrix());
    FixedVector result;
    m.TransformPoint(result);
    return result;
}

}  // namespace torvane
