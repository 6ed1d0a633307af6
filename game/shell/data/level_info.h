#pragma once

#include "engine/core/wstring.h"

namespace vendrask {

// One level of the sequence.
struct LevelInfo {
    // The level file.
    torvane::WString Name;
    // Index of its location in the sequence's locations.
    int location = 0;
    // Position of its element among all child elements of its location's.
    int indexInLocation = 0;
    torvane::WString MapType;
};

// A group of levels on the map.
struct Location {
    torvane::WString Anim;
    // The scene shown when the location is completed.
    torvane::WString Splash;
};

}  // namespace vendrask
