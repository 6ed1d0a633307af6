#pragma once

#include "engine/core/wstring.h"

namespace vendrask {

// A splash still to be shown: its scene, and the screen that follows it.
struct SplashRequest {
    int next = 0;
    torvane::WString scene;
};

}  // namespace vendrask
