// Every input goes to the TGA decoders in both pixel forms.
#include "engine/image/tga_decoder.h"
#include "fuzz/support/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return image_fuzz::Run<torvane::TgaDecoder16, torvane::TgaDecoder32>(data, size);
}
