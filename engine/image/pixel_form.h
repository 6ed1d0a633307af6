#pragma once

#include <cstdint>
#include <cstring>

namespace torvane {

// The two output pixel forms of the decoders: each channel keeps its high bits.
struct PixelForm16 {
    using Texel = uint16_t;
    static constexpr Texel Make(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        return static_cast<Texel>((a & 0xF0) << 8 | (r & 0xF0) << 4 | (g & 0xF0) | (b & 0xF0) >> 4);
    }
};

struct PixelForm32 {
    using Texel = uint32_t;
    static constexpr Texel Make(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
    }
};

// Output rows need not be aligned for their texels.
template <class Form>
inline void PutTexel(uint8_t* row, uint32_t x, typename Form::Texel texel) {
    std::memcpy(row + x * sizeof(texel), &texel, sizeof(texel));
}

}  // namespace torvane
