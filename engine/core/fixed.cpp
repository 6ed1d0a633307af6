#include "engine/core/fixed.h"

#include <cmath>

namespace torvane {

Fixed::Fixed(double d) {
    double scaled = d * 65536.0;
    // Out of range (and NaN) the conversion would be undefined; give what the
    // processor's truncating conversion gives for them.
    if (scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0) {
        raw = static_cast<int64_t>(scaled);
    } else {
        raw = INT64_MIN;
    }
}

Fixed Fixed::Multiply(Fixed a, Fixed b) {
    return FromRaw(Wrap(Bits(a.raw) * Bits(b.raw)) >> 16);
}

Fixed Fixed::Divide(Fixed a, Fixed b) {
    // A zero divisor (possible from data files) gives 0 instead of a trap; so
    // does the one overflowing quotient's divisor -1, answered by negation.
    if (b.raw == 0) return Fixed();
    int64_t dividend = Wrap(Bits(a.raw) << 16);
    if (b.raw == -1) return FromRaw(Wrap(0 - Bits(dividend)));
    return FromRaw(dividend / b.raw);
}

Fixed Fixed::Sqrt(Fixed a) {
    uint64_t rest = Bits(a.raw);
    uint64_t root = 0;
    for (uint64_t bit = uint64_t{1} << 60; bit != 0; bit >>= 2) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return FromRaw(Wrap(root << 8));
}

namespace {

float Radians(Fixed a) {
    return static_cast<float>(a.raw) / static_cast<float>(65536);
}

}  // namespace

Fixed Fixed::Sin(Fixed a) {
    return Fixed(static_cast<double>(static_cast<float>(std::sin(static_cast<double>(Radians(a))))));
}

Fixed Fixed::Cos(Fixed a) {
    return Fixed(static_cast<double>(static_cast<float>(std::cos(static_cast<double>(Radians(a))))));
}

namespace {

// The six characters of the C library's wide white-space test, independent of
// the locale.
bool IsBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Skips blanks and one sign; returns whether the sign was "-".
bool ReadSign(const WString& text, uint32_t& i) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) return text[i++] == u'-';
    return false;
}

uint32_t ReadDigits(const WString& text, uint32_t& i) {
    uint32_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - u'0');
    return value;
}

}  // namespace

float ParseFloat(const WString& text) {
    uint32_t i = 0;
    bool negative = ReadSign(text, i);
    uint32_t whole = ReadDigits(text, i);
    uint32_t numerator = 0;
    uint32_t denominator = 1;
    if (i < text.size() && text[i] == u'.') {
        // Nine fraction digits fill the 32-bit denominator; later ones are
        // read past but ignored, so it never wraps (to 0, from 32 digits on).
        int digits = 0;
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
            if (digits < 9) {
                numerator = numerator * 10 + (text[i] - u'0');
                denominator *= 10;
            }
        }
    }
    float result =
        static_cast<float>(numerator) / static_cast<float>(denominator) + static_cast<float>(whole);
    return negative ? -result : result;
}

bool ParseFixed(const WString& text, Fixed& out) {
    out = Fixed(static_cast<double>(ParseFloat(text)));
    return true;
}

int32_t ParseInt(const WString& text) {
    uint32_t i = 0;
    bool negative = ReadSign(text, i);
    uint32_t value = ReadDigits(text, i);
    return static_cast<int32_t>(negative ? 0u - value : value);
}

bool ParseBool(const WString& text, bool& out) {
    out = text == u"true" || text == u"TRUE" || text == u"True";
    return true;
}

WString IntToText(int32_t value, uint32_t radix) {
    // Every caller asks for decimal; a radix that cannot work falls back to it.
    if (radix < 2 || radix > 36) radix = 10;
    bool negative = value < 0;
    uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // 32 binary digits and a sign fit.
    char16_t buffer[34];
    uint32_t at = sizeof(buffer) / sizeof(buffer[0]);
    do {
        uint32_t digit = magnitude % radix;
        buffer[--at] = static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + (digit - 10));
        magnitude /= radix;
    } while (magnitude != 0);
    if (negative) buffer[--at] = u'-';
    WString text;
    text.Assign(buffer + at, static_cast<uint32_t>(sizeof(buffer) / sizeof(buffer[0]) - at));
    return text;
}

}  // namespace torvane
