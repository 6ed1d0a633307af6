#pragma once

#include <cstdint>

#include "engine/core/wstring.h"

namespace torvane {

// The published MPQ string hash of a name, "hash type" = row (0 for every
// use: XML attribute names and archive entry names). Only a to z are
// upper-cased, so names match without regard to their case.
uint32_t HashName(const WString& name, uint32_t row = 0);
uint32_t HashName(const char16_t* units, uint32_t count, uint32_t row = 0);

// The same hash built one code unit at a time, for readers that hash a name
// while they read it.
class NameHasher {
public:
    explicit NameHasher(uint32_t row = 0);
    void Add(char16_t unit) {
        if (unit > 0xFF) {
            // A table row holds 256 words: a wider unit is hashed as its two
            // bytes, high then low, so every lookup stays inside the row.
            Step(unit >> 8);
            Step(unit & 0xFF);
        } else {
            Step(unit >= u'a' && unit <= u'z' ? unit - (u'a' - u'A') : unit);
        }
    }
    uint32_t Result() const { return seed1_; }

private:
    void Step(uint32_t c) {
        seed1_ = row_[c] ^ (seed1_ + seed2_);
        seed2_ = c + seed1_ + seed2_ + (seed2_ << 5) + 3;
    }

    const uint32_t* row_;
    uint32_t seed1_ = 0x7FED7FED;
    uint32_t seed2_ = 0xEEEEEEEE;
};

}  // namespace torvane
