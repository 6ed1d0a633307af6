#pragma once

#include <cstdint>

#include "engine/core/fixed.h"

namespace torvane {

// The size of a text in whole pixels.
struct TextSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// What text nodes and the renderer draw text with. Texts are UTF-16 and end in
// 0; colours hold the bytes red, green, blue, alpha in memory order.
class Font {
public:
    virtual ~Font();
    virtual void Measure(TextSize& size, const char16_t* text) = 0;
    // x and y are the top-left of the first line in screen pixels.
    virtual bool Draw(Fixed x, Fixed y, const char16_t* text, uint32_t colour, Fixed alpha) = 0;
    // Draw with the font's own colour.
    virtual bool DrawDefault(Fixed x, Fixed y, const char16_t* text, Fixed alpha) = 0;
};

}  // namespace torvane
