#pragma once

#include <cstdint>

#include "engine/core/shared_buffer.h"
#include "engine/core/shared_ptr.h"

namespace torvane {

// Decodes one image file held in memory straight into texture rows, in the
// 16-bit A4R4G4B4 or the 32-bit A8R8G8B8 form.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;

    // Reads the header; the decoder keeps the bytes until it is destroyed.
    virtual bool ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height) = 0;
    // Writes the whole image, top row first, rows pitch bytes apart, into
    // memory of at least height rows of width pixels. colourKey, when given,
    // receives 4 bytes (R, G, B, 255) of a transparent colour, if any.
    virtual bool Decode(uint8_t* bits, int32_t pitch, uint8_t* colourKey) = 0;

    // Picks the decoder by the first bytes, in the form of the video device's
    // texture format; empty for bytes without data.
    static SharedPtr<ImageDecoder> Create(const SharedBuffer& bytes);
    static SharedPtr<ImageDecoder> Create(const SharedBuffer& bytes, bool sixteenBit);
};

}  // namespace torvane
