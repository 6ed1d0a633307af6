#pragma once

#include "engine/core/shared_buffer.h"
#include "engine/video/texture_ptr.h"

namespace torvane {

// An image file kept in memory with the texture made from it; without a
// texture it tries again at each use.
class Bitmap {
public:
    explicit Bitmap(const SharedBuffer& bytes, bool deferred = false);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Drops the texture and keeps the new bytes.
    void SetData(const SharedBuffer& bytes);
    // Keeps the old texture when no new one can be made.
    bool CreateTexture();
    // Null while no texture can be made.
    Texture* GetTexture();

private:
    SharedBuffer bytes_;
    TexturePtr texture_;
};

}  // namespace torvane
