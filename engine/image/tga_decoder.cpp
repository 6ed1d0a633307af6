/*
 * Reads true-colour TGA data straight into texture rows. ReadHeader keeps the bytes and takes the
 * size, depth, row order and pixel offset from the fixed header; Decode then checks the image type
 * and walks the pixels, raw or in packets. Both kinds go through the same put step, which moves
 * along the row and on to the next.
 */
#include "engine/image/tga_decoder.h"

#include <cstddef>

namespace torvane {

namespace {
constexpr uint32_t kHeaderSize = 18;
}

template <class Form>
bool TgaDecoder<Form>::ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height) {
    bytes_ = bytes;
    const uint8_t* b = bytes_.data();
    headerRead_ = false;
    if (!b || bytes_.size() < kHeaderSize) return false;
    imageType_ = b[2];
    width_ = static_cast<uint16_t>(b[12] | b[13] << 8);
    height_ = static_cast<uint16_t>(b[14] | b[15] << 8);
    bitsPerPixel_ = b[16];
    // Bit 0x20 set means the top row comes first; clear means the bottom row does.
    bottomUp_ = (b[17] & 0x20) == 0;
    // The image id follows the header: with b[0] = 10 the pixels start at 28.
    position_ = kHeaderSize + b[0];
    end_ = bytes_.size();
    width = width_;
    height = height_;
    headerRead_ = true;
    return true;
}

template <class Form>
bool TgaDecoder<Form>::Decode(uint8_t* bits, int32_t pitch, uint8_t*) {
    if (!headerRead_ || !bits) return false;
    if ((imageType_ != 2 && imageType_ != 10) || (bitsPerPixel_ != 24 && bitsPerPixel_ != 32)) return false;
    const uint8_t* b = bytes_.data();
    const uint32_t pixelBytes = bitsPerPixel_ / 8;
    const uint64_t total = uint64_t{width_} * height_;
    // Leaving here also keeps height_ - 1 below from wrapping at height 0.
    if (total == 0) return true;

    uint32_t pos = position_;
    // A read fits when its last byte lies within the data.
    auto fits = [&](uint32_t count) { return pos <= end_ && end_ - pos >= count; };
    auto readPixel = [&]() {
        const uint8_t* p = b + pos;
        pos += pixelBytes;
        return Form::Make(p[2], p[1], p[0], pixelBytes == 4 ? p[3] : 255);
    };

    uint32_t x = 0;
    // Bottom-up with 4 rows and a pitch of 256 starts at offset 768 and steps back by 256.
    uint32_t rowIndex = bottomUp_ ? height_ - 1u : 0u;
    uint8_t* row = bits + static_cast<ptrdiff_t>(rowIndex) * pitch;
    uint64_t written = 0;
    auto put = [&](typename Form::Texel texel) {
        PutTexel<Form>(row, x, texel);
        ++written;
        if (++x == width_) {
            x = 0;
            // Stops before row would step outside the image.
            if (written == total) return;
            row += bottomUp_ ? -static_cast<ptrdiff_t>(pitch) : pitch;
        }
    };

    if (imageType_ == 2) {
        while (written < total) {
            if (!fits(pixelBytes)) return false;
            put(readPixel());
        }
        return true;
    }
    while (written < total) {
        if (!fits(1)) return false;
        uint8_t header = b[pos++];
        // 0x83 is a run of 4 pixels, 0x03 is 4 literal ones.
        uint32_t count = (header & 0x7Fu) + 1;
        if (header & 0x80) {
            if (!fits(pixelBytes)) return false;
            auto texel = readPixel();
            for (uint32_t i = 0; i < count && written < total; ++i) put(texel);
        } else {
            for (uint32_t i = 0; i < count && written < total; ++i) {
                if (!fits(pixelBytes)) return false;
                put(readPixel());
            }
        }
    }
    return true;
}

template class TgaDecoder<PixelForm16>;
template class TgaDecoder<PixelForm32>;

}  // namespace torvane
