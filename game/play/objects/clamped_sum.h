#pragma once

#include <algorithm>
#include <cstdint>

namespace vendrask {

// A 32-bit value moved by an amount that data files choose (a score bonus, a
// damage, a count): summed in 64 bits and clamped to the 32-bit range, so no
// value of the data can overflow it.
inline int32_t ClampedSum(int32_t value, int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + amount, INT32_MIN, INT32_MAX));
}

}  // namespace vendrask
