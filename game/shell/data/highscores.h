#pragma once

#include <vector>

#include "engine/core/wstring.h"
#include "game/shell/data/highscore_item.h"
#include "game/shell/data/player_file.h"

namespace vendrask {

// The best results, at most a hundred, highest first, kept in a player file.
class Highscores : public PlayerFile {
public:
    explicit Highscores(const torvane::WString& fileName);
    ~Highscores() override;

    static Highscores* Instance() { return instance_; }

    // Sorts, then writes. Each sort reorders equal scores anew, so the file
    // holds them the other way round from the table as loaded.
    bool Save() override;
    void Read(const torvane::XmlElement& root) override;
    void WriteTo(PlayerFileWriter& writer) const override;

    int GetCount() const { return static_cast<int>(items_.size()); }
    static int GetMaxCount() { return 100; }
    static int GetPageSize() { return 5; }
    // A copy; a new item for an index outside the table.
    HighscoreItem GetItem(int index) const;

    // Room left, or more than the lowest score.
    bool Qualifies(int score) const;
    // A qualifying item is entered, the table sorted, cut back to its size and
    // saved (which sorts once more).
    void Add(const HighscoreItem& item);

    // Highest first by an exchange sort: among equal scores the order is the
    // one it leaves, not the order of arrival. Then cut to the maximum.
    void Sort();

private:
    static inline Highscores* instance_ = nullptr;

    std::vector<HighscoreItem> items_;
};

}  // namespace vendrask
