/*
 * Keeps a texture's texels in memory and carries changes to an SDL texture on demand. Locking
 * hands out a pointer into that memory; unlocking and AddDirtyRect both grow one pending dirty
 * rectangle through MarkDirty. Upload later creates the SDL texture if there is none and sends
 * that rectangle. DropRendererTexture discards only the SDL side, so the next Upload rebuilds it
 * from memory.
 */
#include "platform/graphics_texture.h"

#include <SDL.h>

#include <algorithm>

#include "platform/graphics_device.h"
#include "platform/graphics_surface.h"
#include "platform/graphics_test_hooks.h"

namespace platform::gfx {

namespace {

uint32_t SdlFormatOf(Format format) {
    switch (format) {
        case Format::A8R8G8B8:
            return SDL_PIXELFORMAT_ARGB8888;
        case Format::X8R8G8B8:
            return SDL_PIXELFORMAT_RGB888;
        case Format::A4R4G4B4:
            return SDL_PIXELFORMAT_ARGB4444;
        case Format::R5G6B5:
            return SDL_PIXELFORMAT_RGB565;
        case Format::X1R5G5B5:
            return SDL_PIXELFORMAT_RGB555;
        case Format::Unknown:
            break;
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

// The bounding box of both, which may take in unchanged texels; resending them is harmless because
// memory holds the whole image.
Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

Texture::Texture(Device* device, uint32_t width, uint32_t height, Format format, std::vector<uint8_t> pixels)
    : device_(device),
      width_(width),
      height_(height),
      format_(format),
      pitch_(width * BytesPerPixel(format)),
      pixels_(std::move(pixels)),
      dirtyRect_{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)} {}

Texture::~Texture() {
    // With the device gone there is no texture set left to leave.
    if (!device_) return;
    DropRendererTexture();
    device_->textures_.erase(this);
}

Result Texture::LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t /*flags*/) {
    if (level != 0 || !locked || locked_) return kErrorInvalidCall;
    Rect whole{0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)};
    Rect r = rect ? *rect : whole;
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > whole.right ||
        r.bottom > whole.bottom)
        return kErrorInvalidCall;
    if (Result failure = TestHooks::Get().FailureOf(Call::LockTexture)) return failure;
    locked->pitch = static_cast<int32_t>(pitch_);
    // The pitch stays that of the full texture even for a partial lock. At width 8 and four bytes
    // a texel, left 2 and top 3 give an offset of 3 * 32 + 2 * 4 = 104.
    locked->bits = pixels_.data() + static_cast<size_t>(r.top) * pitch_ +
                   static_cast<size_t>(r.left) * BytesPerPixel(format_);
    locked_ = true;
    lockedRect_ = r;
    return kOk;
}

Result Texture::UnlockRect(uint32_t level) {
    if (level != 0 || !locked_) return kErrorInvalidCall;
    locked_ = false;
    // The locked texels count as changed from here on, even when the hook below reports a failure.
    MarkDirty(lockedRect_);
    return TestHooks::Get().FailureOf(Call::UnlockTexture);
}

Result Texture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
    if (level != 0 || !desc) return kErrorInvalidCall;
    *desc = {format_, width_, height_};
    return kOk;
}

Result Texture::GetSurfaceLevel(uint32_t level, std::unique_ptr<Surface>* surface) {
    if (level != 0 || !surface) return kErrorInvalidCall;
    std::unique_ptr<Surface> s(new Surface());
    s->desc_ = {format_, width_, height_};
    s->pitch_ = pitch_;
    // Shared ownership keeps the texture alive as long as the surface; a shared_ptr must already
    // own this texture.
    s->level_ = shared_from_this();
    *surface = std::move(s);
    return kOk;
}

Result Texture::AddDirtyRect(const Rect* rect) {
    MarkDirty(rect ? *rect : Rect{0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)});
    return kOk;
}

void Texture::MarkDirty(const Rect& rect) {
    // AddDirtyRect passes rectangles unchecked, so they are clipped: left -2, right 3 becomes 0 to
    // 3. Empty results must not stretch the union.
    Rect clipped{std::max(rect.left, 0), std::max(rect.top, 0),
                 std::min(rect.right, static_cast<int32_t>(width_)),
                 std::min(rect.bottom, static_cast<int32_t>(height_))};
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return;
    dirtyRect_ = dirty_ ? Union(dirtyRect_, clipped) : clipped;
    dirty_ = true;
}

bool Texture::Upload() {
    if (!device_) return false;
    // On the software renderer the texture has one more column and row,
    // copies of the last, for the texel numbers its sampler is aimed at.
    const int pad = device_->software_ ? 1 : 0;
    if (!sdl_) {
        sdl_ = SDL_CreateTexture(device_->renderer_, SdlFormatOf(format_), SDL_TEXTUREACCESS_STATIC,
                                 static_cast<int>(width_) + pad, static_cast<int>(height_) + pad);
        if (!sdl_) return false;
        SDL_SetTextureScaleMode(sdl_, SDL_ScaleModeNearest);
        // A new SDL texture has no defined content, so everything is sent, whatever was pending.
        dirty_ = true;
        dirtyRect_ = {0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)};
    }
    if (dirty_) {
        const Rect& d = dirtyRect_;
        if (!UploadArea({d.left, d.top, d.right - d.left, d.bottom - d.top}, d.left, d.top)) return false;
        const int32_t w = static_cast<int32_t>(width_), h = static_cast<int32_t>(height_);
        // For a 4 by 4 texture wholly dirty, column 3 is repeated at x = 4, row 3 at y = 4 and
        // texel (3, 3) at (4, 4). An edge the dirty rectangle does not reach keeps its earlier
        // copy.
        if (pad && d.right == w && !UploadArea({w, d.top, 1, d.bottom - d.top}, w - 1, d.top)) return false;
        if (pad && d.bottom == h && !UploadArea({d.left, h, d.right - d.left, 1}, d.left, h - 1))
            return false;
        if (pad && d.right == w && d.bottom == h && !UploadArea({w, h, 1, 1}, w - 1, h - 1)) return false;
        // Reached only after every upload succeeded; a failure leaves the rectangle pending for
        // the next call.
        dirty_ = false;
    }
    return true;
}

bool Texture::UploadArea(const SDL_Rect& area, int32_t fromX, int32_t fromY) {
    const uint8_t* first = pixels_.data() + static_cast<size_t>(fromY) * pitch_ +
                           static_cast<size_t>(fromX) * BytesPerPixel(format_);
    return SDL_UpdateTexture(sdl_, &area, first, static_cast<int>(pitch_)) == 0;
}

void Texture::DropRendererTexture() {
    if (sdl_) SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
    dirty_ = true;
    dirtyRect_ = {0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)};
}

}  // namespace platform::gfx
