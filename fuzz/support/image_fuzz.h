#pragma once

// Decodes one input with both pixel forms of one decoder family, into a
// buffer sized by the header; images beyond a pixel cap are not decoded, as
// the video device refuses textures beyond its maximum size.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/shared_buffer.h"
#include "engine/image/image_decoder.h"

namespace image_fuzz {

constexpr uint64_t kMaxPixels = 1u << 20;

template <class Decoder>
void DecodeOnce(const torvane::SharedBuffer& bytes, uint32_t bytesPerPixel) {
    Decoder decoder;
    uint32_t width = 0, height = 0;
    if (!decoder.ReadHeader(bytes, width, height)) return;
    if (width == 0 || height == 0 || uint64_t{width} * height > kMaxPixels) return;
    // One spare byte a row: the decoder must write inside each row it is given.
    const int32_t pitch = static_cast<int32_t>(width * bytesPerPixel + 1);
    std::vector<uint8_t> bits(static_cast<size_t>(pitch) * height);
    uint8_t colourKey[4];
    decoder.Decode(bits.data(), pitch, colourKey);
}

template <class Decoder16, class Decoder32>
int Run(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 24)) return 0;
    torvane::SharedBuffer bytes;
    auto copy = std::make_unique<uint8_t[]>(size);
    std::memcpy(copy.get(), data, size);
    bytes.Reset(std::move(copy), static_cast<uint32_t>(size));
    DecodeOnce<Decoder32>(bytes, 4);
    DecodeOnce<Decoder16>(bytes, 2);
    return 0;
}

}  // namespace image_fuzz
