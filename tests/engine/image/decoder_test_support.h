#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/image/image_decoder.h"
#include "tests/engine/image/image_builders.h"
#include "tests/support/byte_buffers.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace torvane::test_images {

// Decodes into a buffer of the header's size (with a spare byte after each
// row and spare rows after the last, so that a decoder running past a row or
// the image shows); the pixels come back as 0xAARRGGBB or 0xARGB, and ok says
// whether both steps succeeded. The file's bytes are followed by 0xFF bytes
// that lie past its end, so that a decoder reading on decodes them (and,
// under AddressSanitizer, is reported).
struct Decoded {
    bool header = false;
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
    bool rowSpareIntact = true;
    uint8_t colourKey[4] = {0, 0, 0, 0};
};

inline Decoded DecodeWith(const std::vector<uint8_t>& file, bool sixteenBit) {
    Decoded d;
    constexpr size_t kPastTheEnd = 64;
    SharedBuffer bytes;
    if (!file.empty()) {
        auto data = std::make_unique<uint8_t[]>(file.size() + kPastTheEnd);
        std::memcpy(data.get(), file.data(), file.size());
        std::memset(data.get() + file.size(), 0xFF, kPastTheEnd);
        ASAN_POISON_MEMORY_REGION(data.get() + file.size(), kPastTheEnd);
        bytes.Reset(std::move(data), static_cast<uint32_t>(file.size()));
    }
    SharedPtr<ImageDecoder> decoder = ImageDecoder::Create(bytes, sixteenBit);
    if (!decoder) return d;
    d.header = decoder->ReadHeader(bytes, d.width, d.height);
    if (!d.header) return d;
    const uint32_t bpp = sixteenBit ? 2 : 4;
    const int32_t pitch = static_cast<int32_t>(d.width * bpp + 1);
    constexpr uint32_t kSpareRows = 4;
    std::vector<uint8_t> bits(static_cast<size_t>(pitch) * (d.height + kSpareRows), 0xAB);
    for (uint32_t y = 0; y < d.height; ++y) std::memset(bits.data() + y * pitch, 0, d.width * bpp);
    d.ok = decoder->Decode(bits.data(), pitch, d.colourKey);
    for (size_t i = size_t{static_cast<uint32_t>(pitch)} * d.height; i < bits.size(); ++i)
        d.rowSpareIntact &= bits[i] == 0xAB;
    for (uint32_t y = 0; y < d.height; ++y) {
        d.rowSpareIntact &= bits[y * pitch + d.width * bpp] == 0xAB;
        for (uint32_t x = 0; x < d.width; ++x) {
            uint32_t p = 0;
            std::memcpy(&p, bits.data() + y * pitch + x * bpp, bpp);
            d.pixels.push_back(p);
        }
    }
    return d;
}

// The 16-bit form of a 32-bit pixel.
inline uint32_t To16(uint32_t argb) {
    return (argb >> 16 & 0xF000) | (argb >> 12 & 0x0F00) | (argb >> 8 & 0x00F0) | (argb >> 4 & 0x000F);
}

inline std::vector<uint32_t> To16(const std::vector<uint32_t>& argb) {
    std::vector<uint32_t> out;
    for (uint32_t p : argb) out.push_back(To16(p));
    return out;
}

}  // namespace torvane::test_images
