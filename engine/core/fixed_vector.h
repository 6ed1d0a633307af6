#pragma once

#include "engine/core/fixed.h"

namespace torvane {

struct FixedVector {
    constexpr FixedVector() = default;
    constexpr FixedVector(Fixed x_value, Fixed y_value) : x(x_value), y(y_value) {}

    // Each coordinate through Fixed::Multiply; an integer factor scales exactly.
    static FixedVector Scale(const FixedVector& v, Fixed s);
    static FixedVector Divide(const FixedVector& v, Fixed s);
    // v divided by its length; a vector whose computed length is 0 (the zero
    // vector, or one too short for the length's precision) becomes (0, 0).
    static FixedVector Normalize(const FixedVector& v);

    friend constexpr FixedVector operator+(const FixedVector& a, const FixedVector& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr FixedVector operator-(const FixedVector& a, const FixedVector& b) {
        return {a.x - b.x, a.y - b.y};
    }
    FixedVector& operator+=(const FixedVector& b) { return *this = *this + b; }
    FixedVector& operator-=(const FixedVector& b) { return *this = *this - b; }
    friend constexpr bool operator==(const FixedVector& a, const FixedVector& b) = default;

    Fixed x;
    Fixed y;
};

}  // namespace torvane
