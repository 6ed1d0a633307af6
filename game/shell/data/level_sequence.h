#pragma once

#include <vector>

#include "engine/core/wstring.h"
#include "game/shell/data/level_info.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

// The order of the levels, grouped into locations, and the current one.
// Published only when its file could be read and parsed.
class LevelSequence {
public:
    explicit LevelSequence(const torvane::WString& fileName);
    ~LevelSequence();
    LevelSequence(const LevelSequence&) = delete;
    LevelSequence& operator=(const LevelSequence&) = delete;

    static LevelSequence* Instance() { return instance_; }

    // Reads the locations in order. A location that lacks a required
    // attribute, or holds a level that lacks one, ends the reading; it is
    // dropped with its levels, and what came before it stays.
    void Parse(const torvane::XmlElement& root);

    int GetCurrent() const { return current_; }
    // An index outside the levels changes nothing, not even the flag.
    void SetCurrent(int index);
    // Whether the last move went to another location.
    bool LocationChanged() const { return locationChanged_; }
    // Also true for an empty sequence.
    bool IsLast() const { return current_ >= GetCount() - 1; }
    int GetCount() const { return static_cast<int>(levels_.size()); }
    const std::vector<LevelInfo>& GetLevels() const { return levels_; }

    // The current level's fields; empty texts and 0 for an empty sequence.
    torvane::WString GetCurrentName() const;
    int GetCurrentLocation() const;
    int GetCurrentLevelInLocation() const;
    torvane::WString GetCurrentMapType() const;
    torvane::WString GetCurrentAnim() const;
    torvane::WString GetCurrentSplash() const;

private:
    const LevelInfo* CurrentLevel() const;
    const Location* CurrentLocationInfo() const;

    static inline LevelSequence* instance_ = nullptr;

    bool locationChanged_ = false;
    int current_ = 0;
    std::vector<LevelInfo> levels_;
    std::vector<Location> locations_;
};

}  // namespace vendrask
