/*
 * Keeps the results ordered and within the limit, and turns them into XML and back. Read, Add and
 * Save all pass through Sort, which also trims the table, and the other methods rely on that
 * order. Save leaves the writing itself to PlayerFile.
 */
#include "game/shell/data/highscores.h"

#include <utility>

#include "engine/core/fixed.h"
#include "engine/xml/xml_document.h"
#include "game/shell/data/player_file_writer.h"

namespace vendrask {

using torvane::WString;
using torvane::XmlElement;

Highscores::Highscores(const WString& fileName) : PlayerFile(fileName) {
    instance_ = this;
}

Highscores::~Highscores() {
    if (instance_ == this) instance_ = nullptr;
}

void Highscores::Read(const XmlElement& root) {
    for (const auto& element : root.GetChildren()) {
        // Counts the entries kept, so elements of other names use up no place.
        if (GetCount() >= GetMaxCount()) break;
        if (element->GetName() != u"Item") continue;
        // An item without a Date child keeps today's date from the constructor, and one without a
        // Score keeps 0.
        HighscoreItem item;
        for (const auto& child : element->GetChildren()) {
            const WString& name = child->GetName();
            if (name == u"Name") item.Name = child->GetText();
            if (name == u"Score") item.Score = torvane::ParseInt(child->GetText());
            if (name == u"Date") item.Date = child->GetText();
        }
        items_.push_back(std::move(item));
    }
    Sort();
}

void Highscores::WriteTo(PlayerFileWriter& writer) const {
    writer.Write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n\n");
    writer.Write("<Highscores>\n");
    for (const HighscoreItem& item : items_) {
        writer.Write("\t<Item>\n");
        writer.WriteTextElement(2, "Name", item.Name);
        writer.Format("\t\t<Score>%d</Score>\n", item.Score);
        writer.WriteTextElement(2, "Date", item.Date);
        writer.Write("\t</Item>\n");
    }
    writer.Write("</Highscores>\n");
}

bool Highscores::Save() {
    Sort();
    return PlayerFile::Save();
}

HighscoreItem Highscores::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) return HighscoreItem();
    return items_[static_cast<size_t>(index)];
}

bool Highscores::Qualifies(int score) const {
    // The last entry is the lowest because the table is sorted, and it exists because the table is
    // full when it is read. With a lowest score of 500, another 500 is refused and 501 enters.
    return GetCount() < GetMaxCount() || score > items_.back().Score;
}

void Highscores::Add(const HighscoreItem& item) {
    if (!Qualifies(item.Score)) return;
    items_.push_back(item);
    // Sorted here and again by the save: each pass reorders equal scores.
    Sort();
    Save();
}

void Highscores::Sort() {
    const size_t count = items_.size();
    for (size_t i = 0; i + 1 < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            // Equal scores are swapped too: A and B with the same score become B, A after one pass
            // and A, B after the next.
            if (items_[j].Score >= items_[i].Score) std::swap(items_[i], items_[j]);
        }
    }
    // After an Add to a full table this drops one entry, never the new one, which had to beat the
    // lowest score to get in.
    if (items_.size() > static_cast<size_t>(GetMaxCount())) items_.resize(static_cast<size_t>(GetMaxCount()));
}

}  // namespace vendrask
