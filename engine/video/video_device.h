#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/frame_rect.h"
#include "engine/core/shared_buffer.h"
#include "engine/video/matrix.h"
#include "engine/video/texture_ptr.h"
#include "engine/video/tint.h"
#include "platform/graphics_types.h"
#include "platform/handles.h"
#include "platform/result_codes.h"

struct SDL_Window;

namespace platform::gfx {
class Device;
class Interface;
class Texture;
class VertexBuffer;
}  // namespace platform::gfx

namespace torvane {

// The drawing device: creates the device windowed or full screen, keeps it in
// the fixed 2D state every draw relies on, brackets frames, recovers a lost
// device, makes textures, and batches quads into as few draw calls as the
// texture and alpha changes allow. Published in a process-wide pointer from
// construction to destruction.
class VideoDevice {
public:
    VideoDevice();
    ~VideoDevice();
    VideoDevice(const VideoDevice&) = delete;
    VideoDevice& operator=(const VideoDevice&) = delete;

    static VideoDevice* Instance() { return instance_; }

    // Shows the error box and returns false at the first failure.
    bool Create(platform::Window* window, int width, int height, bool windowed);
    bool Create(SDL_Window* window, int width, int height, bool windowed);

    // False when the device cannot draw this frame.
    bool BeginFrame(bool clear);
    // Draws what is pending, ends the scene and presents.
    bool EndFrame();
    void SetWindowed(bool windowed);
    // The readiness check: resets a device that asks for it.
    bool Restore();

    // Each hands the caller a new texture, or null.
    TexturePtr CreateTexture(uint32_t width, uint32_t height);
    TexturePtr CreateTextureFromImage(const SharedBuffer& bytes);
    TexturePtr CopyBackBuffer();

    // The one quad writer; rect is in texture pixels, its corners in any order.
    bool DrawSprite(const Texture* texture, const Matrix& matrix, const Tint& tint, const FrameRect& rect);
    bool DrawSpriteAt(Fixed x, Fixed y, const Texture* texture, uint32_t sourceX, uint32_t sourceY,
                      uint32_t sourceWidth, uint32_t sourceHeight, Fixed alpha);
    bool DrawImage(const Texture* texture, const Matrix& matrix, const Tint& tint);
    bool Flush();
    bool PrepareBatch(platform::gfx::Texture* texture, float alpha, uint32_t needed);
    // Writes glyph coverage in one colour (red in the lowest byte) into a texture.
    bool BlitGlyph(Texture* texture, uint32_t x, uint32_t y, uint32_t colour, const uint8_t* coverage,
                   int32_t pitch, uint32_t width, uint32_t height);

    // Every quad goes through it before its own matrix; identity by default.
    Matrix& LocalTransform() { return localTransform_; }
    void SetLocalTransform(const Matrix& matrix) { localTransform_ = matrix; }

    platform::gfx::Format GetTextureFormat() const { return textureFormat_; }
    platform::gfx::Format GetBackBufferFormat() const { return backBufferFormat_; }
    bool IsSquareOnly() const { return squareOnly_; }
    bool IsWindowed() const { return windowed_ != 0; }
    uint32_t GetMaxTextureWidth() const { return maxTextureWidth_; }
    uint32_t GetMaxTextureHeight() const { return maxTextureHeight_; }
    uint32_t GetCapacity() const { return capacity_; }
    uint32_t GetWidth() const { return width_; }
    uint32_t GetHeight() const { return height_; }
    // Null until created.
    const std::shared_ptr<platform::gfx::Device>& GetDevice() const { return device_; }

private:
    bool CheckCaps();
    platform::gfx::PresentParams Presentation() const;
    platform::Result CreateDevice();
    platform::Result CreateVertexBuffer();
    platform::Result Configure();
    // Releases the vertex buffer, resets for the current mode and rebuilds.
    bool ResetDevice();
    bool Fail(platform::Result result, const char16_t* message);
    // translation(-0.5, -0.5) x the local transform, the start of every quad's transform.
    const Matrix& HalfPixelThenLocal();

    static VideoDevice* instance_;

    std::unique_ptr<platform::gfx::Interface> interface_;
    std::shared_ptr<platform::gfx::Device> device_;
    platform::gfx::Format backBufferFormat_ = platform::gfx::Format::Unknown;
    platform::gfx::Format textureFormat_ = platform::gfx::Format::Unknown;
    bool squareOnly_ = false;
    uint32_t maxTextureWidth_ = 0;
    uint32_t maxTextureHeight_ = 0;
    std::unique_ptr<platform::gfx::VertexBuffer> vertexBuffer_;
    uint32_t lockFlags_ = 0;
    uint32_t pending_ = 0;
    uint32_t capacity_ = 0;
    uint32_t windowed_ = 0;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    platform::gfx::Texture* currentTexture_ = nullptr;
    float currentAlpha_ = 1.0f;
    Matrix localTransform_;
    Matrix cachedLocal_;  // the local transform halfPixelLocal_ was made from
    Matrix halfPixelLocal_;
    bool halfPixelValid_ = false;
    SDL_Window* window_ = nullptr;
};

}  // namespace torvane
