/*
 * Chooses a decoder from the first two or three bytes of an image and returns it with nothing read
 * yet, so the caller goes on to ReadHeader and then Decode. The one-argument form only settles the
 * pixel form and passes on to the other, which tests one signature after another.
 */
#include "engine/image/image_decoder.h"

#include "engine/image/gif_decoder.h"
#include "engine/image/jpeg_decoder.h"
#include "engine/image/png_decoder.h"
#include "engine/image/tga_decoder.h"
#include "engine/video/video_device.h"

namespace torvane {

SharedPtr<ImageDecoder> ImageDecoder::Create(const SharedBuffer& bytes) {
    VideoDevice* video = VideoDevice::Instance();
    // Without a video device the 32-bit form is chosen.
    return Create(bytes, video && video->GetTextureFormat() == platform::gfx::Format::A4R4G4B4);
}

SharedPtr<ImageDecoder> ImageDecoder::Create(const SharedBuffer& bytes, bool sixteenBit) {
    const uint8_t* b = bytes.data();
    uint32_t n = bytes.size();
    if (!b || n == 0) return SharedPtr<ImageDecoder>();
    if (n >= 2 && b[0] == 'G' && b[1] == 'I') {
        if (sixteenBit) return SharedPtr<ImageDecoder>(new GifDecoder16());
        return SharedPtr<ImageDecoder>(new GifDecoder32());
    }
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xD8) {
        if (sixteenBit) return SharedPtr<ImageDecoder>(new JpegDecoder16());
        return SharedPtr<ImageDecoder>(new JpegDecoder32());
    }
    if (n >= 3 && b[1] == 'P' && b[2] == 'N') {
        if (sixteenBit) return SharedPtr<ImageDecoder>(new PngDecoder16());
        return SharedPtr<ImageDecoder>(new PngDecoder32());
    }
    // TGA has no leading signature, so unrecognised data ends here.
    if (sixteenBit) return SharedPtr<ImageDecoder>(new TgaDecoder16());
    return SharedPtr<ImageDecoder>(new TgaDecoder32());
}

}  // namespace torvane
