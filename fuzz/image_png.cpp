// Every input goes to the PNG decoders in both pixel forms.
#include "engine/image/png_decoder.h"
#include "fuzz/support/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return image_fuzz::Run<torvane::PngDecoder16, torvane::PngDecoder32>(data, size);
}
