#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics_types.h"
#include "platform/result_codes.h"

namespace platform::gfx {

class Texture;

// Either a copy of the back buffer or a view of a texture's level.
class Surface {
public:
    Result GetDesc(SurfaceDesc* desc) const;

private:
    friend class Device;
    friend class Texture;
    Surface() = default;

    SurfaceDesc desc_;
    uint32_t pitch_ = 0;
    std::vector<uint8_t> pixels_;     // back-buffer copy
    std::shared_ptr<Texture> level_;  // texture level
};

}  // namespace platform::gfx
