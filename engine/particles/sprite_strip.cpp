#include "engine/particles/sprite_strip.h"

#include "engine/video/bitmap.h"
#include "engine/video/texture.h"
#include "engine/video/video_device.h"

namespace torvane {

SpriteStrip::SpriteStrip(Bitmap* bitmap) : bitmap_(bitmap) {
    SetFrameCount(1);
}

void SpriteStrip::SetFrameCount(uint32_t count) {
    frameCount_ = count;
    currentFrame_ = 0;
    const Texture* texture = bitmap_ ? bitmap_->GetTexture() : nullptr;
    uint32_t width = texture ? texture->Width() : 0;
    uint32_t height = texture ? texture->Height() : 0;
    frameHeight_ = count == 0 ? height : height / count;
    originX_ = Fixed(static_cast<int64_t>(width >> 1));
    originY_ = Fixed(static_cast<int64_t>(frameHeight_ >> 1));
}

bool SpriteStrip::DrawFrame(const FixedVector& position, Fixed alpha) {
    if (!bitmap_) return false;
    // The getter makes a texture that is missing; the width is the one of the
    // texture drawn, so a texture made late draws in full at once.
    const Texture* texture = bitmap_->GetTexture();
    VideoDevice* device = VideoDevice::Instance();
    if (!texture || !device) return false;
    return device->DrawSpriteAt(position.x, position.y, texture, 0, currentFrame_ * frameHeight_,
                                texture->Width(), frameHeight_, alpha);
}

}  // namespace torvane
