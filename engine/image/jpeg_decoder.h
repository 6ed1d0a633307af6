/*
 * Splits JPEG decoding into a reader that does not depend on the pixel form and a thin template
 * that supplies the conversion of a row. The template forwards both calls to its reader and passes
 * Convert as a plain function pointer, so the libjpeg code exists once for both forms.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/shared_buffer.h"
#include "engine/image/image_decoder.h"
#include "engine/image/pixel_form.h"

namespace torvane {

// JPEG through libjpeg, fed from memory. Any library error fails the decode.
class JpegReader {
public:
    JpegReader();
    ~JpegReader();
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    bool ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height);
    // Hands each decoded row (width x 3 bytes R, G, B) to convert.
    bool Decode(uint8_t* bits, int32_t pitch,
                void (*convert)(const uint8_t* rgb, uint8_t* out, uint32_t width));

    // Defined in the source file, which keeps the libjpeg headers away from users of this one.
    struct State;

private:
    std::unique_ptr<State> state_;
};

template <class Form>
class JpegDecoder final : public ImageDecoder {
public:
    bool ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height) override {
        return reader_.ReadHeader(bytes, width, height);
    }
    // The colour key is left unwritten, and Convert gives each pixel an alpha of 255.
    bool Decode(uint8_t* bits, int32_t pitch, uint8_t*) override {
        return reader_.Decode(bits, pitch, &Convert);
    }

private:
    static void Convert(const uint8_t* rgb, uint8_t* out, uint32_t width) {
        for (uint32_t x = 0; x < width; ++x, rgb += 3)
            PutTexel<Form>(out, x, Form::Make(rgb[0], rgb[1], rgb[2], 255));
    }
    JpegReader reader_;
};

using JpegDecoder16 = JpegDecoder<PixelForm16>;
using JpegDecoder32 = JpegDecoder<PixelForm32>;

}  // namespace torvane
