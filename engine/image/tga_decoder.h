/*
 * Declares the TGA decoder, which keeps the file's bytes and the header fields between ReadHeader
 * and Decode. Decode does not change them, so it can be repeated after one header.
 */
#pragma once

#include <cstdint>

#include "engine/core/shared_buffer.h"
#include "engine/image/image_decoder.h"
#include "engine/image/pixel_form.h"

namespace torvane {

// True-colour TGA, uncompressed or run-length encoded, 24 or 32 bits a pixel.
template <class Form>
class TgaDecoder final : public ImageDecoder {
public:
    bool ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height) override;
    bool Decode(uint8_t* bits, int32_t pitch, uint8_t* colourKey) override;

private:
    SharedBuffer bytes_;
    bool headerRead_ = false;
    // Offset of the first pixel byte; it may lie past end_, which Decode then detects.
    uint32_t position_ = 0;
    uint32_t end_ = 0;
    uint8_t imageType_ = 0;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    uint8_t bitsPerPixel_ = 0;
    bool bottomUp_ = true;
};

using TgaDecoder16 = TgaDecoder<PixelForm16>;
using TgaDecoder32 = TgaDecoder<PixelForm32>;

}  // namespace torvane
