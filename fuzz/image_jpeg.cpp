// Every input goes to the JPEG decoders in both pixel forms.
#include "engine/image/jpeg_decoder.h"
#include "fuzz/support/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return image_fuzz::Run<torvane::JpegDecoder16, torvane::JpegDecoder32>(data, size);
}
