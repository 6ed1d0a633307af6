#pragma once

#include <cstdint>

#include "engine/core/wstring.h"

namespace vendrask {

// One result in the highscore table. A new item carries today's date.
struct HighscoreItem {
    HighscoreItem();

    int32_t Score = 0;
    // "MM/DD/YY", as the C library gives today's date.
    torvane::WString Date;
    torvane::WString Name;

    static torvane::WString Today();
};

}  // namespace vendrask
