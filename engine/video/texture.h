#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics_types.h"

namespace platform::gfx {
class Device;
class Surface;
class Texture;
}  // namespace platform::gfx

namespace torvane {

class ImageDecoder;

// One image in a device texture whose sides are powers of two at least as
// large as the image; the image covers the texture from its origin to
// (uEnd, vEnd).
class Texture {
public:
    // An empty texture of the image's size. When the device cannot make it,
    // the error box is shown and the texture stays without a device texture.
    Texture(uint32_t width, uint32_t height, std::shared_ptr<platform::gfx::Device> device, bool squareOnly,
            platform::gfx::Format format);
    // A copy of a surface, in the surface's size and format (format is not used).
    Texture(std::shared_ptr<platform::gfx::Device> device, const platform::gfx::Surface& surface,
            bool squareOnly, platform::gfx::Format format);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes the image straight into the locked texture.
    bool Fill(ImageDecoder& decoder);

    // Null when the device texture could not be made.
    platform::gfx::Texture* DeviceTexture() const { return texture_.get(); }
    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    float UStart() const { return uStart_; }
    float VStart() const { return vStart_; }
    float UEnd() const { return uEnd_; }
    float VEnd() const { return vEnd_; }

    // The side a texture gets for an image side: the smallest power of two at
    // least as large, at least 1.
    static uint32_t SideFor(uint32_t size);

private:
    void Make(uint32_t width, uint32_t height, bool squareOnly, platform::gfx::Format format);

    std::shared_ptr<platform::gfx::Device> device_;
    std::shared_ptr<platform::gfx::Texture> texture_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    float uStart_ = 0.0f;
    float vStart_ = 0.0f;
    float uEnd_ = 0.0f;
    float vEnd_ = 0.0f;
};

}  // namespace torvane
