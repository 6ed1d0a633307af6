/*
 * Creates a device texture for an image and fills it from a decoder or a surface. Both
 * constructors go through Make, which picks the sides, sets the texture coordinates and asks the
 * device for the texture. Later steps test texture_, which stays null if that failed.
 */
#include "engine/video/texture.h"

#include <algorithm>

#include "engine/app/show_directx_error.h"
#include "engine/image/image_decoder.h"
#include "platform/graphics_device.h"
#include "platform/graphics_surface.h"
#include "platform/graphics_texture.h"

namespace torvane {

namespace gfx = platform::gfx;

uint32_t Texture::SideFor(uint32_t size) {
    // Counted in 64 bits: a 32-bit side would shift from 2^31 to 0 and loop for ever. A size of
    // 100 gives 128, and 0 gives 1.
    uint64_t side = 1;
    while (side < size) side <<= 1;
    // Beyond 2^31 no device takes it: 0 makes the creation fail.
    return side > UINT32_MAX ? 0 : static_cast<uint32_t>(side);
}

Texture::Texture(uint32_t width, uint32_t height, std::shared_ptr<gfx::Device> device, bool squareOnly,
                 gfx::Format format)
    : device_(std::move(device)), width_(width), height_(height) {
    Make(width, height, squareOnly, format);
}

Texture::Texture(std::shared_ptr<gfx::Device> device, const gfx::Surface& surface, bool squareOnly,
                 gfx::Format)
    : device_(std::move(device)) {
    gfx::SurfaceDesc desc;
    surface.GetDesc(&desc);
    width_ = desc.width;
    height_ = desc.height;
    Make(width_, height_, squareOnly, desc.format);
    // A texture here also proves device_ is set, since Make returns early without one.
    if (!texture_) return;
    std::unique_ptr<gfx::Surface> level;
    platform::Result r = texture_->GetSurfaceLevel(0, &level);
    if (platform::Succeeded(r)) {
        texture_->AddDirtyRect(nullptr);
        r = device_->CopyRects(surface, *level);
    }
    // r holds the failure of either GetSurfaceLevel or CopyRects.
    if (platform::Failed(r)) ShowDirectXError(r, u"Can't copy from backbuffer.");
}

Texture::~Texture() = default;

void Texture::Make(uint32_t width, uint32_t height, bool squareOnly, gfx::Format format) {
    uint32_t textureWidth, textureHeight;
    if (squareOnly) {
        textureWidth = textureHeight = SideFor(std::max(width, height));
    } else {
        textureWidth = SideFor(width);
        textureHeight = SideFor(height);
    }
    uStart_ = vStart_ = 0.0f;
    // The part of the texture the image covers: 100 pixels in a side of 128 end at 0.78125. A side
    // of 0 would divide by zero.
    uEnd_ = textureWidth ? static_cast<float>(static_cast<double>(width) / textureWidth) : 0.0f;
    vEnd_ = textureHeight ? static_cast<float>(static_cast<double>(height) / textureHeight) : 0.0f;
    if (!device_) return;
    platform::Result r =
        device_->CreateTexture(textureWidth, textureHeight, 1, 0, format, gfx::Pool::Managed, &texture_);
    if (platform::Failed(r)) {
        texture_.reset();
        ShowDirectXError(r, u"Can't create texture.");
    }
}

bool Texture::Fill(ImageDecoder& decoder) {
    if (!texture_) return false;
    gfx::LockedRect locked;
    if (platform::Failed(texture_->LockRect(0, &locked, nullptr, 0))) return false;
    bool decoded = decoder.Decode(static_cast<uint8_t*>(locked.bits), locked.pitch, nullptr);
    // Unlocks even when decoding failed, so the texture is never left locked.
    bool unlocked = platform::Succeeded(texture_->UnlockRect(0));
    return decoded && unlocked;
}

}  // namespace torvane
