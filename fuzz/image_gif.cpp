// Every input goes to the GIF decoders in both pixel forms.
#include "engine/image/gif_decoder.h"
#include "fuzz/support/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return image_fuzz::Run<torvane::GifDecoder16, torvane::GifDecoder32>(data, size);
}
