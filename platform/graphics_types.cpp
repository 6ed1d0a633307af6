/*
 * Classifies pixel formats by size and use, answering 0 or false for Format::Unknown. X1R5G5B5
 * passes as a display format but not as a texture format, and the two alpha formats the other way
 * round.
 */
#include "platform/graphics_types.h"

namespace platform::gfx {

uint32_t BytesPerPixel(Format format) {
    switch (format) {
        case Format::A8R8G8B8:
        case Format::X8R8G8B8:
            return 4;
        case Format::R5G6B5:
        case Format::X1R5G5B5:
        case Format::A4R4G4B4:
            return 2;
        case Format::Unknown:
            break;
    }
    return 0;
}

bool IsDisplayFormat(Format f) {
    return f == Format::X8R8G8B8 || f == Format::R5G6B5 || f == Format::X1R5G5B5;
}

bool IsTextureFormat(Format f) {
    return f == Format::A8R8G8B8 || f == Format::A4R4G4B4 || f == Format::X8R8G8B8 || f == Format::R5G6B5;
}

}  // namespace platform::gfx
