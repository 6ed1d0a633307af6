/*
 * Reorders a colour's bytes and scales opacity, returning the tint for chaining.
 */
#include "engine/video/tint.h"

namespace torvane {

Tint& Tint::SetColour(uint32_t rgba) {
    uint32_t red = rgba & 0xFF, green = (rgba >> 8) & 0xFF, blue = (rgba >> 16) & 0xFF, a = rgba >> 24;
    // Red and blue trade places: 0x80332211 becomes 0x80112233.
    colour = a << 24 | red << 16 | green << 8 | blue;
    return *this;
}

Tint& Tint::ScaleAlpha(Fixed factor) {
    alpha = Fixed::Multiply(alpha, factor);
    return *this;
}

}  // namespace torvane
