#pragma once

#include "engine/core/fixed_vector.h"

namespace torvane {

// Two vectors, read either as two corners (left-top, right-bottom) or as a
// centre and a size; each rectangle is built for one reading.
struct FrameRect {
    constexpr FrameRect() = default;
    constexpr FrameRect(const FixedVector& a, const FixedVector& b) : first(a), second(b) {}
    constexpr FrameRect(Fixed left, Fixed top, Fixed right, Fixed bottom)
        : FrameRect(FixedVector(left, top), FixedVector(right, bottom)) {}

    // Corner reading.
    Fixed GetWidth() const;
    Fixed GetHeight() const;
    FixedVector GetTopLeft() const;
    FixedVector GetBottomRight() const;

    // Centre reading: within half the size on each side of the centre, edges
    // included.
    bool Contains(const FixedVector& p) const;

    friend constexpr bool operator==(const FrameRect& a, const FrameRect& b) = default;

    FixedVector first;
    FixedVector second;
};

}  // namespace torvane
