#pragma once

#include <cstdint>

#include "engine/core/shared_buffer.h"
#include "engine/image/image_decoder.h"
#include "engine/image/pixel_form.h"

namespace torvane {

// The first image of a GIF file; rows come out in stream order.
template <class Form>
class GifDecoder final : public ImageDecoder {
public:
    bool ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height) override;
    bool Decode(uint8_t* bits, int32_t pitch, uint8_t* colourKey) override;

private:
    // The next code of `width` bits, least significant bit first across the
    // data sub-blocks; false at the end of the data.
    bool ReadCode(uint32_t width, uint32_t& code);

    SharedBuffer bytes_;
    bool headerRead_ = false;
    uint32_t position_ = 0;     // read position
    uint32_t blockEnd_ = 0;     // end of the current data sub-block
    uint32_t colourTable_ = 0;  // offset of the colour table, 0 for none
    uint32_t colours_ = 256;
    uint32_t bitBuffer_ = 0;
    uint32_t bitCount_ = 0;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    uint32_t transparent_ = 256;  // none
};

using GifDecoder16 = GifDecoder<PixelForm16>;
using GifDecoder32 = GifDecoder<PixelForm32>;

}  // namespace torvane
