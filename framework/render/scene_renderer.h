#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/fixed.h"
#include "engine/core/fixed_vector.h"
#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"
#include "engine/video/matrix.h"
#include "engine/video/tint.h"

namespace torvane {

class Bitmap;
class Camera;
class Font;
class Node;

// Draws a scene as seen through one of its cameras: one walk computes every
// world matrix and collects the visible nodes, which then draw back to front
// (larger accumulated depth first). The camera's origin sits at the screen
// centre. Published as a process-wide singleton while it exists.
class SceneRenderer {
public:
    SceneRenderer(uint32_t width, uint32_t height);
    virtual ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    static SceneRenderer* Instance() { return instance_; }

    // False when the device cannot draw this frame.
    bool BeginFrame(bool clear);
    bool EndFrame();

    // Nothing is drawn for a null camera or one that is in no scene.
    void Render(Camera* camera);
    // The camera being rendered; null outside Render.
    Camera* GetCamera() const { return camera_; }

    // Called by the drawing nodes: each is centred on the node's origin,
    // rounded to whole pixels.
    void DrawBitmap(Bitmap& bitmap, const Matrix& node, const Tint& tint);
    void DrawFrame(Bitmap& bitmap, const FrameRect& frame, const Matrix& node, const Tint& tint);
    // Only the text's position follows the matrix; glyphs stay upright.
    void DrawText(Font& font, const Matrix& node, const WString& text, uint32_t colour, bool leftTop,
                  Fixed transparency);

    // A scene point (y upward) to screen pixels, and back; (0, 0) for a null camera.
    FixedVector SceneToScreen(const Camera* camera, const FixedVector& point) const;
    FixedVector ScreenToScene(const Camera* camera, const FixedVector& screen) const;

    uint32_t GetWidth() const { return width_; }
    uint32_t GetHeight() const { return height_; }

private:
    struct DrawRecord {
        Node* node;
        uint32_t unused;
        Fixed depth;
    };

    void Collect(Node& node, const Matrix& parent, Fixed parentDepth, bool parentVisible);
    // placement x node x view x the screen centre.
    Matrix ScreenTransform(const Matrix& placement, const Matrix& node) const;

    static inline SceneRenderer* instance_ = nullptr;

    Camera* camera_ = nullptr;
    Matrix view_;
    uint32_t width_;
    uint32_t height_;
    uint32_t half_width_;
    uint32_t half_height_;
    std::vector<DrawRecord> records_;  // kept between renders to spare allocations
};

}  // namespace torvane
