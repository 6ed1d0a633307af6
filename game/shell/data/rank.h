#pragma once

#include <cstdint>

#include "engine/core/wstring.h"

namespace vendrask {

// A title that a score earns from `Score` on.
struct Rank {
    int32_t Score = 0;
    torvane::WString Name;
    torvane::WString ImageBig;
    torvane::WString ImageSmall;
};

}  // namespace vendrask
