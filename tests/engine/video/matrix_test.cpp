/*
 * Checks the 16.16 matrix and the tint by exact raw values, where 65536 stands for 1. Matrices are
 * built by chained calls and applied to a point through one helper. Tolerances appear only where a
 * point is taken through a matrix and back by its inverse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/video/matrix.h"
#include "engine/video/tint.h"

namespace torvane {
namespace {

// TransformPoint changes its argument in place, so the helper builds a fresh point and returns it.
FixedVector Apply(const Matrix& m, Fixed x, Fixed y) {
    FixedVector p{x, y};
    m.TransformPoint(p);
    return p;
}

TEST(Matrix, OperationsApplyInCallOrder) {
    // Each call acts after those before it: translate then scale gives (1 + 10) x 2 = 22, scale
    // then translate 1 x 2 + 10 = 12. Multiply likewise applies its argument last: (1 + 1) x -1 =
    // -2.
    const struct {
        const char* name;
        Matrix m;
        FixedVector in;
        int64_t x, y;  // raw
    } cases[] = {
        {"translate", Matrix().Translate(Fixed(1.5), Fixed(-2)), {Fixed(0), Fixed(0)}, 0x18000, -0x20000},
        {"translate then scale",
         Matrix().Translate(Fixed(10), Fixed(0)).Scale(Fixed(2), Fixed(2)),
         {Fixed(1), Fixed(0)},
         22 << 16,
         0},
        {"scale then translate",
         Matrix().Scale(Fixed(2), Fixed(2)).Translate(Fixed(10), Fixed(0)),
         {Fixed(1), Fixed(0)},
         12 << 16,
         0},
        // The angle's Fixed lies just below pi/2: its cosine (about 0.7 raw)
        // truncates to 0.
        {"quarter turn", Matrix().Rotate(Fixed(M_PI / 2)), {Fixed(1), Fixed(0)}, 0, 65536},
        {"turn back", Matrix().Rotate(Fixed(-M_PI / 2)), {Fixed(1), Fixed(0)}, 0, -65536},
        {"set translation drops what was there",
         Matrix().Scale(Fixed(3), Fixed(3)).SetTranslation(Fixed(1), Fixed(2)),
         {Fixed(1), Fixed(1)},
         2 << 16,
         3 << 16},
        {"multiply",
         Matrix().Translate(Fixed(1), Fixed(0)).Multiply(Matrix().Scale(Fixed(-1), Fixed(4))),
         {Fixed(1), Fixed(1)},
         -(2 << 16),
         4 << 16},
    };
    for (const auto& c : cases) {
        FixedVector p = Apply(c.m, c.in.x, c.in.y);
        EXPECT_EQ(p.x.raw, c.x) << c.name;
        EXPECT_EQ(p.y.raw, c.y) << c.name;
    }
}

TEST(Matrix, ConversionsRoundToSinglePrecisionAndTruncate) {
    EXPECT_EQ(Matrix::ToFloat(Fixed::FromRaw(0x18000)), 1.5f);
    // 0.99999 x 65536 is 65535.3. Both signs are cut toward zero; rounding down would give -65536
    // for the negative one.
    EXPECT_EQ(Matrix::FromFloat(0.99999f).raw, 65535);
    EXPECT_EQ(Matrix::FromFloat(-0.99999f).raw, -65535);
    // Values no Fixed holds saturate instead of being undefined.
    EXPECT_EQ(Matrix::FromFloat(NAN).raw, 0);
    EXPECT_EQ(Matrix::FromFloat(INFINITY).raw, INT64_MAX);
    EXPECT_EQ(Matrix::FromFloat(-1e30f).raw, INT64_MIN);
}

TEST(Matrix, InverseUndoesAndSingularGivesIdentity) {
    Matrix m;
    m.Translate(Fixed(3), Fixed(-7)).Rotate(Fixed(0.75)).Scale(Fixed(2), Fixed(0.5));
    FixedVector p = Apply(m, Fixed(5), Fixed(9));
    FixedVector back = Apply(m.Inverse(), p.x, p.y);
    EXPECT_NEAR(back.x.raw / 65536.0, 5, 1e-3);
    EXPECT_NEAR(back.y.raw / 65536.0, 9, 1e-3);
    EXPECT_EQ(Apply(m, Fixed(5), Fixed(9)), p);  // unchanged by Inverse

    Matrix singular;
    // A zero scale cannot be undone, so Inverse returns the identity, without even the translation
    // by 4.
    singular.Scale(Fixed(0), Fixed(1)).Translate(Fixed(4), Fixed(4));
    FixedVector same = Apply(singular.Inverse(), Fixed(5), Fixed(9));
    EXPECT_EQ(same, (FixedVector{Fixed(5), Fixed(9)}));
}

TEST(Tint, ColourAndAlpha) {
    Tint fresh;
    EXPECT_EQ(fresh.alpha.raw, 0x10000);
    EXPECT_EQ(fresh.colour, 0xFFFFFFFFu);
    Tint tint;
    // Memory bytes red 0, green 0, blue 255, alpha 128.
    tint.SetColour(0x80FF0000u);
    // Red and blue trade places while alpha and green stay.
    EXPECT_EQ(tint.colour, 0x800000FFu);
    tint.SetColour(0xFF332211u);
    EXPECT_EQ(tint.colour, 0xFF112233u);
    tint.ScaleAlpha(Fixed(0.5)).ScaleAlpha(Fixed(0.5));
    EXPECT_EQ(tint.alpha.raw, 0x4000);
    // 0x4000 x -1 / 65536 is -0.25 raw, which rounds down to -1; cutting toward zero would give 0.
    tint.ScaleAlpha(Fixed::FromRaw(-1));
    EXPECT_EQ(tint.alpha.raw, -1);  // rounded toward negative infinity
}

}  // namespace
}  // namespace torvane
