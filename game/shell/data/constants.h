#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

// The game's tuning constants, read once and never changed. Published only
// when its file could be read and parsed: the game cannot run without them.
class Constants {
public:
    explicit Constants(const torvane::WString& fileName);
    ~Constants();
    Constants(const Constants&) = delete;
    Constants& operator=(const Constants&) = delete;

    static Constants* Instance() { return instance_; }

    // The root's children name the fields; other names are skipped, a field
    // given twice takes the later value.
    void Parse(const torvane::XmlElement& root);

    // Whether the mouse factor's range can bound a factor that still steers:
    // 0 < CursorKoefMin <= CursorKoefMax.
    bool HasCursorRange() const {
        return CursorKoefMin > torvane::Fixed() && CursorKoefMin <= CursorKoefMax;
    }

    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    torvane::Fixed CursorKoefMin;
    torvane::Fixed CursorKoefMax;
    torvane::Fixed MonstersBirthX;
    torvane::Fixed MonstersBirthY;
    torvane::Fixed MonstersXmin;
    torvane::Fixed MonstersXmax;
    torvane::Fixed MonstersYmin;
    torvane::Fixed MonstersYmax;
    torvane::Fixed BulletsXmin;
    torvane::Fixed BulletsXmax;
    torvane::Fixed BulletsYmin;
    torvane::Fixed BulletsYmax;
    torvane::Fixed StatisticItemTime;
    torvane::Fixed MusicShuffleTime;
    torvane::WString MenuTheme;
    torvane::WString BossTheme;
    torvane::WString GameTheme01;
    torvane::WString GameTheme02;

private:
    static inline Constants* instance_ = nullptr;
};

// The element's text as an integer; text that is no number gives its numeric
// prefix, or 0. Always succeeds.
bool ParseIntField(const torvane::XmlElement& element, int32_t& field);

}  // namespace vendrask
