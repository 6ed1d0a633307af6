#pragma once

#include <cstdint>

#include "engine/core/fixed.h"

namespace torvane {

// The colour and opacity a quad is drawn with.
struct Tint {
    // rgba holds red in its lowest byte, then green, blue and alpha.
    Tint& SetColour(uint32_t rgba);
    Tint& ScaleAlpha(Fixed factor);

    Fixed alpha = Fixed(1);
    uint32_t colour = 0xFFFFFFFFu;  // ARGB, as the vertices carry it
};

}  // namespace torvane
