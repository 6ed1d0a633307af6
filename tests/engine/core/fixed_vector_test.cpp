#include "engine/core/fixed_vector.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

FixedVector Raw(int64_t x, int64_t y) {
    return {Fixed::FromRaw(x), Fixed::FromRaw(y)};
}

TEST(FixedVector, ScalesDividesAndAdds) {
    FixedVector v(Fixed(1.5), Fixed(-2));
    EXPECT_EQ(FixedVector::Scale(v, Fixed(0.5)), FixedVector(Fixed(0.75), Fixed(-1)));
    EXPECT_EQ(FixedVector::Scale(v, 3), FixedVector(Fixed(4.5), Fixed(-6)));
    EXPECT_EQ(FixedVector::Scale(Raw(-1, 1), Fixed(0.5)), Raw(-1, 0));  // each product rounds down
    EXPECT_EQ(FixedVector::Divide(Raw(-1, 1), Fixed(2)), Raw(0, 0));    // each quotient truncates
    EXPECT_EQ(FixedVector::Divide(v, Fixed(0.5)), FixedVector(Fixed(3), Fixed(-4)));
    EXPECT_EQ(v + FixedVector(Fixed(1), Fixed(1)), FixedVector(Fixed(2.5), Fixed(-1)));
    EXPECT_EQ(v - FixedVector(Fixed(1), Fixed(1)), FixedVector(Fixed(0.5), Fixed(-3)));
}

TEST(FixedVector, NormalizeDividesByTheComputedLength) {
    EXPECT_EQ(FixedVector::Normalize(FixedVector(Fixed(3), Fixed(4))), FixedVector(Fixed(0.6), Fixed(0.8)));
    EXPECT_EQ(FixedVector::Normalize(FixedVector(Fixed(0), Fixed(-5))), FixedVector(Fixed(0), Fixed(-1)));
    // The length keeps 8 fraction bits: sqrt(2) is 1.4140625.
    EXPECT_EQ(FixedVector::Normalize(FixedVector(Fixed(1), Fixed(1))),
              FixedVector(Fixed::Divide(Fixed(1), Fixed::FromRaw(92672)),
                          Fixed::Divide(Fixed(1), Fixed::FromRaw(92672))));
}

TEST(FixedVector, NormalizeOfAVectorWhoseLengthComesOutZeroIsZero) {
    // The squares of coordinates below 2^-8 round down to 0, so the computed
    // length is 0 though the vector is not the zero vector.
    const FixedVector cases[] = {Raw(0, 0), Raw(1, 0), Raw(0, -1), Raw(255, 255), Raw(-255, 100)};
    for (const FixedVector& v : cases) {
        ASSERT_EQ(Fixed::Sqrt(Fixed::Multiply(v.x, v.x) + Fixed::Multiply(v.y, v.y)), Fixed(0));
        EXPECT_EQ(FixedVector::Normalize(v), FixedVector()) << v.x.raw << ", " << v.y.raw;
    }
    // Just long enough for a length, the vector normalises again.
    EXPECT_EQ(FixedVector::Normalize(Raw(256, 0)), FixedVector(Fixed(1), Fixed(0)));
}

}  // namespace
}  // namespace torvane
