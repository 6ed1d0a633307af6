#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics_types.h"
#include "platform/result_codes.h"

struct SDL_Texture;
struct SDL_Rect;

namespace platform::gfx {

class Device;
class Surface;

// A managed texture of one level: its pixels live in memory, where locks write;
// the device uploads what changed before it draws with it, and again after a
// reset.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // rect null locks the whole level; a rectangle outside the texture fails.
    Result LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags);
    Result UnlockRect(uint32_t level);
    Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const;
    Result GetSurfaceLevel(uint32_t level, std::unique_ptr<Surface>* surface);
    // rect null marks the whole texture.
    Result AddDirtyRect(const Rect* rect);

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    Format format() const { return format_; }

private:
    friend class Device;
    Texture(Device* device, uint32_t width, uint32_t height, Format format, std::vector<uint8_t> pixels);

    void MarkDirty(const Rect& rect);
    // Creates the renderer's texture when needed and uploads the dirty part.
    bool Upload();
    // Uploads the texels from (fromX, fromY) on into area of the renderer's texture.
    bool UploadArea(const SDL_Rect& area, int32_t fromX, int32_t fromY);
    void DropRendererTexture();

    Device* device_;  // null once the device is gone
    uint32_t width_;
    uint32_t height_;
    Format format_;
    uint32_t pitch_;
    std::vector<uint8_t> pixels_;
    SDL_Texture* sdl_ = nullptr;
    bool dirty_ = true;
    Rect dirtyRect_;
    bool locked_ = false;
    Rect lockedRect_{};
};

}  // namespace platform::gfx
