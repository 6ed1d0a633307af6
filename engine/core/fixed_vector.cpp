#include "engine/core/fixed_vector.h"

namespace torvane {

FixedVector FixedVector::Scale(const FixedVector& v, Fixed s) {
    return {Fixed::Multiply(v.x, s), Fixed::Multiply(v.y, s)};
}

FixedVector FixedVector::Divide(const FixedVector& v, Fixed s) {
    return {v.x / s, v.y / s};
}

FixedVector FixedVector::Normalize(const FixedVector& v) {
    Fixed length = Fixed::Sqrt(Fixed::Multiply(v.x, v.x) + Fixed::Multiply(v.y, v.y));
    // The products round down and Sqrt keeps 8 fraction bits, so a short
    // vector that is not zero can still have a length of 0.
    if (length == Fixed()) return FixedVector();
    return Divide(v, length);
}

}  // namespace torvane
