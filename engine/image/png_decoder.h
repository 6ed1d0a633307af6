#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/shared_buffer.h"
#include "engine/image/image_decoder.h"
#include "engine/image/pixel_form.h"

namespace torvane {

// PNG through libpng, fed from memory. Any library error fails the decode.
class PngReader {
public:
    PngReader();
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height);
    // Rows of B, G, R, A bytes: straight into the output when direct, else
    // through convert (width pixels of 4 bytes into one output row).
    bool Decode(uint8_t* bits, int32_t pitch, bool direct,
                void (*convert)(const uint8_t* bgra, uint8_t* out, uint32_t width));

    struct State;

private:
    std::unique_ptr<State> state_;
};

template <class Form>
class PngDecoder final : public ImageDecoder {
public:
    bool ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height) override {
        return reader_.ReadHeader(bytes, width, height);
    }
    bool Decode(uint8_t* bits, int32_t pitch, uint8_t*) override {
        return reader_.Decode(bits, pitch, sizeof(typename Form::Texel) == 4, &Convert);
    }

private:
    static void Convert(const uint8_t* bgra, uint8_t* out, uint32_t width) {
        for (uint32_t x = 0; x < width; ++x, bgra += 4)
            PutTexel<Form>(out, x, Form::Make(bgra[2], bgra[1], bgra[0], bgra[3]));
    }
    PngReader reader_;
};

using PngDecoder16 = PngDecoder<PixelForm16>;
using PngDecoder32 = PngDecoder<PixelForm32>;

}  // namespace torvane
