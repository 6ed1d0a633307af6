/*
 * Holds image bytes and makes a texture from them on demand: GetTexture calls CreateTexture
 * whenever none is held, so a deferred or failed creation is tried again.
 */
#include "engine/video/bitmap.h"

#include "engine/video/video_device.h"

namespace torvane {

Bitmap::Bitmap(const SharedBuffer& bytes, bool deferred) : bytes_(bytes) {
    if (!deferred) CreateTexture();
}

Bitmap::~Bitmap() = default;

void Bitmap::SetData(const SharedBuffer& bytes) {
    // Without this reset GetTexture would go on returning the old image.
    texture_.reset();
    bytes_ = bytes;
}

bool Bitmap::CreateTexture() {
    VideoDevice* video = VideoDevice::Instance();
    TexturePtr made = video ? video->CreateTextureFromImage(bytes_) : nullptr;
    if (!made) return false;
    texture_ = std::move(made);
    return true;
}

Texture* Bitmap::GetTexture() {
    if (!texture_) CreateTexture();
    return texture_.get();
}

}  // namespace torvane
