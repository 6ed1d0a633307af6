/*
 * Checks a signed fixed-point number with 16 fraction bits, whose raw integer is the value times
 * 65536, together with the parsing and writing of numbers as text. Expected results are given as
 * raw integers where rounding matters, so an error of a single unit shows. Tables of inputs and
 * results drive much of the work, while sine and cosine are compared with the host's
 * floating-point functions. The tests share no state and can run in any order.
 */
#include "engine/core/fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace torvane {
namespace {

std::u16string Text(const WString& s) {
    return std::u16string(s.data(), s.size());
}

TEST(Fixed, ConstructsFromDoublesAndIntegers) {
    struct Case {
        Fixed value;
        int64_t raw;
    };
    // A double is scaled, then truncated toward zero, so plus and minus 1/131072, half a raw unit
    // each, both become 0. NaN and 1e300 fit no raw value and come out as INT64_MIN.
    const Case cases[] = {
        {Fixed(0.5), 32768},
        {Fixed(-0.3), -19660},  // -19660.8 truncated toward zero
        {Fixed(1.0 / 131072), 0},
        {Fixed(-1.0 / 131072), 0},
        {Fixed(3), 3 * 65536},
        {Fixed(-2), -2 * 65536},
        {Fixed(int64_t{1} << 40), int64_t{1} << 56},
        {Fixed(std::nan("")), INT64_MIN},
        {Fixed(1e300), INT64_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.raw, c.raw);
}

TEST(Fixed, MultiplyRoundsDownAndDivideTruncatesTowardZero) {
    struct Case {
        int64_t a, b, product, quotient;
    };
    // The two roundings part ways on negative inexact results. Raw -1 times 0x8000 is -32768, half
    // a unit below zero, which rounds down to -1. Raw -7 divided by 3.0 is -458752 / 196608, about
    // -2.33, which truncates to -2.
    const Case cases[] = {
        {-1, 0x8000, -1, -2},  // -1/65536 times 0.5; divided by 0.5
        {-1, 0x20000, -2, 0},  // by 2.0: the product is exact, the quotient truncates to 0
        {1, 0x8000, 0, 2},
        {3 * 65536, 2 * 65536, 6 * 65536, 98304},
        {-3 * 65536, 2 * 65536, -6 * 65536, -98304},
        {-7, 0x30000, -21, -2},
        {0x10000, 0, 0, 0},  // a zero divisor gives 0 rather than a trap
    };
    for (const Case& c : cases) {
        Fixed a = Fixed::FromRaw(c.a);
        Fixed b = Fixed::FromRaw(c.b);
        EXPECT_EQ(Fixed::Multiply(a, b).raw, c.product) << c.a << " * " << c.b;
        EXPECT_EQ((a * b).raw, c.product);
        EXPECT_EQ(Fixed::Divide(a, b).raw, c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ((a / b).raw, c.quotient);
    }
    // The one quotient that overflows 64 bits wraps instead of trapping.
    EXPECT_EQ(Fixed::Divide(Fixed::FromRaw(INT64_MIN >> 16), Fixed::FromRaw(-1)).raw, INT64_MIN);
}

TEST(Fixed, ComparesWithFixedAndIntegers) {
    Fixed half(0.5);
    EXPECT_TRUE(half < 1);
    EXPECT_TRUE(half >= 0);
    EXPECT_TRUE(Fixed(2) == 2);
    EXPECT_TRUE(Fixed(-1) <= Fixed(-1.0));
    // Raw 65537 is one unit above 1, so a comparison that dropped the fraction first would fail
    // here.
    EXPECT_FALSE(Fixed::FromRaw(65537) <= 1);
    EXPECT_EQ((Fixed(1) + Fixed(0.5) - Fixed(2)).raw, -32768);
    EXPECT_EQ((-Fixed(0.5)).raw, -32768);
    EXPECT_EQ(Fixed::Abs(Fixed(-0.5)).raw, 32768);
    EXPECT_EQ(Fixed::Abs(Fixed(0.5)).raw, 32768);
}

TEST(Fixed, SqrtKeepsEightFractionBits) {
    struct Case {
        double in;
        int64_t raw;
    };
    // Each result is the truncated integer root of the raw input times 256, the root of 65536. For
    // 2.0 the raw 131072 has the integer root 362, and 362 * 256 is 92672.
    const Case cases[] = {
        {4.0, 2 * 65536}, {2.0, 92672},  // 1.4140625
        {0.0, 0},         {1.0, 65536}, {1.0 / 65536, 256}, {10000.0, 100 * 65536},
    };
    for (const Case& c : cases) EXPECT_EQ(Fixed::Sqrt(Fixed(c.in)).raw, c.raw) << c.in;
    // Large values up to 2^62 raw still come out right.
    EXPECT_EQ(Fixed::Sqrt(Fixed::FromRaw((int64_t{1} << 62) - 1)).raw, int64_t{0x7FFFFFFF} << 8);
}

TEST(Fixed, SineAndCosineRoundThroughSinglePrecision) {
    for (int64_t raw : {int64_t{0}, int64_t{0x10000}, int64_t{-0x10000}, int64_t{205887}, int64_t{102943},
                        int64_t{12345678}}) {
        float angle = static_cast<float>(raw) / 65536.0f;
        // The function value is narrowed to float before it is scaled and truncated. Leaving out
        // the narrowing could change the last raw unit.
        auto expected = [](double v) {
            return static_cast<int64_t>(static_cast<double>(static_cast<float>(v)) * 65536.0);
        };
        EXPECT_EQ(Fixed::Sin(Fixed::FromRaw(raw)).raw, expected(std::sin(static_cast<double>(angle)))) << raw;
        EXPECT_EQ(Fixed::Cos(Fixed::FromRaw(raw)).raw, expected(std::cos(static_cast<double>(angle)))) << raw;
    }
    EXPECT_EQ(Fixed::Sin(Fixed(1)).raw,
              static_cast<int64_t>(static_cast<double>(static_cast<float>(std::sin(1.0))) * 65536));
    EXPECT_EQ(Fixed::Cos(Fixed(0)).raw, 65536);
}

TEST(FixedText, ParsesDecimalsWithoutExponent) {
    struct Case {
        const char16_t* text;
        int64_t raw;
    };
    // Reading stops at the first character that does not fit and keeps what came before, so 1e3
    // gives 1. Fractions truncate: 0.1 is 6553.6 raw units and gives 6553.
    const Case cases[] = {
        {u"-0.3", -19660},
        {u"  +12.75xyz", 12 * 65536 + 49152},
        {u"1e3", 65536},
        {u"", 0},
        {u"abc", 0},
        {u"-", 0},
        {u".5", 32768},
        {u"\t\n\v\f\r 2", 2 * 65536},
        {u"\u00A02", 0},  // only the six blanks are skipped
        {u"0.1", 6553},
        {u"3.", 3 * 65536},
        {u"- 1", 0},
        // Fraction digits past the ninth are ignored, whatever their number.
        {u"0.5000000000000000000000000000000000000001", 32768},
        {u"1.25000000099", 81920},
    };
    for (const Case& c : cases) {
        // No row expects this value, so a parser that returned true without writing its output
        // would fail.
        Fixed out = Fixed::FromRaw(12345);
        EXPECT_TRUE(ParseFixed(c.text, out));
        EXPECT_EQ(out.raw, c.raw) << std::string(Text(c.text).begin(), Text(c.text).end());
    }
    EXPECT_EQ(ParseFloat(u"0.3"), 0.3f);
    EXPECT_EQ(ParseFloat(u"-1.5"), -1.5f);
    EXPECT_EQ(ParseFloat(u"16777217.0"), 16777216.0f);  // rounded to single precision
}

TEST(FixedText, ParsesIntegersAndBooleans) {
    struct IntCase {
        const char16_t* text;
        int32_t value;
    };
    const IntCase ints[] = {
        {u" -42", -42},
        {u"7.9", 7},
        {u"abc", 0},
        {u"", 0},
        {u"+15", 15},
        {u"2147483647", 2147483647},
        {u"-2147483648", INT32_MIN},
        {u"12ab3", 12},
    };
    for (const IntCase& c : ints) EXPECT_EQ(ParseInt(c.text), c.value);

    struct BoolCase {
        const char16_t* text;
        bool value;
    };
    // Three spellings count as true, and a blank on either side spoils them. The parser returns
    // true for the other texts as well, so its return value does not tell bad text from false.
    const BoolCase bools[] = {
        {u"true", true}, {u"TRUE", true},   {u"True", true},   {u"tRUE", false}, {u"yes", false},
        {u"1", false},   {u"true ", false}, {u" true", false}, {u"", false},
    };
    for (const BoolCase& c : bools) {
        bool out = !c.value;
        EXPECT_TRUE(ParseBool(c.text, out));
        EXPECT_EQ(out, c.value) << std::string(Text(c.text).begin(), Text(c.text).end());
    }
}

TEST(FixedText, WritesIntegers) {
    struct Case {
        int32_t value;
        uint32_t radix;
        const char16_t* text;
    };
    // INT32_MIN is the hard row: its magnitude, 2^31, does not fit an int32_t, so it cannot simply
    // be negated, and in base 2 it takes 32 digits and a sign.
    const Case cases[] = {
        {-305, 10, u"-305"},
        {0, 10, u"0"},
        {7, 10, u"7"},
        {INT32_MIN, 10, u"-2147483648"},
        {INT32_MAX, 10, u"2147483647"},
        {255, 16, u"ff"},
        {-35, 36, u"-z"},
        {INT32_MIN, 2, u"-10000000000000000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(IntToText(c.value, c.radix)), c.text);
}

}  // namespace
}  // namespace torvane
