/*
 * Exercises a pair of fixed-point vectors that can be read two ways: as opposite corners in either
 * order, or as a centre and a full size. The stored pair stays as given, and the method called
 * decides the reading.
 */
#include "engine/core/frame_rect.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(FrameRect, CornerReadingOrdersTheCorners) {
    FrameRect r(30, 0, 10, 5);
    EXPECT_EQ(r.GetWidth(), Fixed(20));
    EXPECT_EQ(r.GetHeight(), Fixed(5));
    FrameRect flipped(FixedVector(Fixed(4), Fixed(-1)), FixedVector(Fixed(-2), Fixed(3)));
    EXPECT_EQ(flipped.GetTopLeft(), FixedVector(Fixed(-2), Fixed(-1)));
    EXPECT_EQ(flipped.GetBottomRight(), FixedVector(Fixed(4), Fixed(3)));
    EXPECT_EQ(flipped.GetHeight(), Fixed(4));
    // The constructors keep the values as given.
    EXPECT_EQ(flipped.first, FixedVector(Fixed(4), Fixed(-1)));
    EXPECT_EQ(r.second, FixedVector(Fixed(10), Fixed(5)));
}

TEST(FrameRect, CentreReadingContainsItsEdges) {
    FrameRect box(10, 10, 4, 2);
    struct Case {
        FixedVector p;
        bool inside;
    };
    // Centre (10, 10) and size 4 by 2 span 8 to 12 across and 9 to 11 down. The outside points
    // miss an edge by 0.0001, about seven raw units.
    const Case cases[] = {
        {{Fixed(8), Fixed(9)}, true},        {{Fixed(12), Fixed(11)}, true},
        {{Fixed(10), Fixed(10)}, true},      {{Fixed(12.0001), Fixed(10)}, false},
        {{Fixed(10), Fixed(8.9999)}, false}, {{Fixed(7.9999), Fixed(10)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(box.Contains(c.p), c.inside) << c.p.x.raw << ", " << c.p.y.raw;

    // Half of a raw size of 3 is 1.
    FrameRect tiny(FixedVector(), FixedVector(Fixed::FromRaw(3), Fixed::FromRaw(3)));
    EXPECT_TRUE(tiny.Contains({Fixed::FromRaw(1), Fixed::FromRaw(-1)}));
    EXPECT_FALSE(tiny.Contains({Fixed::FromRaw(2), Fixed::FromRaw(0)}));
}

}  // namespace
}  // namespace torvane
