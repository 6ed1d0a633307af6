#pragma once

#include <vector>

#include "engine/core/wstring.h"
#include "game/shell/data/rank.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

// The titles that scores earn, read once. Published only when its file could
// be read and parsed.
class Ranks {
public:
    explicit Ranks(const torvane::WString& fileName);
    ~Ranks();
    Ranks(const Ranks&) = delete;
    Ranks& operator=(const Ranks&) = delete;

    static Ranks* Instance() { return instance_; }

    // Every `Rank` must carry all four attributes; the first that lacks one
    // ends the reading, and the ranks before it stay.
    void Read(const torvane::XmlElement& root);

    // The field of the last rank in file order whose score the given one
    // reaches; empty when it reaches none.
    torvane::WString GetName(int score) const;
    torvane::WString GetImageBig(int score) const;
    torvane::WString GetImageSmall(int score) const;

    const std::vector<Rank>& GetRanks() const { return ranks_; }

private:
    const Rank* Find(int score) const;

    static inline Ranks* instance_ = nullptr;

    std::vector<Rank> ranks_;
};

}  // namespace vendrask
