#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

#include "engine/core/wstring.h"

namespace torvane {

// A signed 64-bit number with 16 fraction bits: raw 0x10000 is 1.0.
class Fixed {
public:
    constexpr Fixed() = default;
    // Truncated toward zero.
    Fixed(double d);
    template <std::integral I>
    constexpr Fixed(I i) : raw(static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(i)) << 16)) {}

    static constexpr Fixed FromRaw(int64_t raw_value) {
        Fixed f;
        f.raw = raw_value;
        return f;
    }

    // The product shifted right arithmetically: rounded toward negative infinity.
    static Fixed Multiply(Fixed a, Fixed b);
    // (a * 65536) / b, truncated toward zero.
    static Fixed Divide(Fixed a, Fixed b);
    static Fixed Abs(Fixed a) { return a.raw < 0 ? -a : a; }
    // Keeps only 8 significant fraction bits; valid for raw values below 2^62.
    static Fixed Sqrt(Fixed a);
    // Angles in radians.
    static Fixed Sin(Fixed a);
    static Fixed Cos(Fixed a);

    friend constexpr Fixed operator+(Fixed a, Fixed b) { return FromRaw(Wrap(Bits(a.raw) + Bits(b.raw))); }
    friend constexpr Fixed operator-(Fixed a, Fixed b) { return FromRaw(Wrap(Bits(a.raw) - Bits(b.raw))); }
    friend constexpr Fixed operator-(Fixed a) { return FromRaw(Wrap(0 - Bits(a.raw))); }
    friend Fixed operator*(Fixed a, Fixed b) { return Multiply(a, b); }
    friend Fixed operator/(Fixed a, Fixed b) { return Divide(a, b); }
    Fixed& operator+=(Fixed b) { return *this = *this + b; }
    Fixed& operator-=(Fixed b) { return *this = *this - b; }
    Fixed& operator*=(Fixed b) { return *this = Multiply(*this, b); }
    Fixed& operator/=(Fixed b) { return *this = Divide(*this, b); }

    friend constexpr bool operator==(Fixed a, Fixed b) { return a.raw == b.raw; }
    friend constexpr std::strong_ordering operator<=>(Fixed a, Fixed b) { return a.raw <=> b.raw; }

    int64_t raw = 0;

private:
    static constexpr uint64_t Bits(int64_t v) { return static_cast<uint64_t>(v); }
    static constexpr int64_t Wrap(uint64_t v) { return static_cast<int64_t>(v); }
};

// Text to numbers and back, as every data loader reads them. None reports an
// error: text that is not a number gives 0 (or false).
float ParseFloat(const WString& text);
bool ParseFixed(const WString& text, Fixed& out);
int32_t ParseInt(const WString& text);
bool ParseBool(const WString& text, bool& out);
WString IntToText(int32_t value, uint32_t radix);

}  // namespace torvane
