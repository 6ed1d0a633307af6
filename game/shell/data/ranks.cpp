/*
 * Loads the table of score titles once, in the constructor, and answers lookups by score from it.
 * The three getters share Find and return copies, with an empty string when no rank is reached. If
 * the file cannot be read, the constructor returns before setting instance_, so users of Instance
 * have to expect null.
 */
#include "game/shell/data/ranks.h"

#include "engine/core/fixed.h"
#include "engine/xml/xml_document.h"
#include "game/shell/data/data_file.h"

namespace vendrask {

using torvane::WString;
using torvane::XmlElement;

Ranks::Ranks(const WString& fileName) {
    torvane::XmlDocument document;
    if (!ReadDataFile(fileName, document)) return;
    Read(*document.GetRoot());
    instance_ = this;
}

Ranks::~Ranks() {
    if (instance_ == this) instance_ = nullptr;
}

void Ranks::Read(const XmlElement& root) {
    for (const auto& element : root.GetChildren()) {
        if (element->GetName() != u"Rank") continue;
        Rank rank;
        WString score;
        if (!element->GetAttribute(WString("Name"), rank.Name) ||
            !element->GetAttribute(WString("Score"), score) ||
            !element->GetAttribute(WString("ImageBig"), rank.ImageBig) ||
            !element->GetAttribute(WString("ImageSmall"), rank.ImageSmall)) {
            // The rank is appended only after all four attributes are there, so a half-filled one
            // never enters the list.
            return;
        }
        rank.Score = torvane::ParseInt(score);
        ranks_.push_back(std::move(rank));
    }
}

const Rank* Ranks::Find(int score) const {
    const Rank* found = nullptr;
    for (const Rank& rank : ranks_) {
        // No early exit: a later match replaces an earlier one. With scores 0, 1000 and 5000 in
        // the file, 1200 finds the 1000 rank. The file has to list ranks by rising score for the
        // highest one reached to win.
        if (rank.Score <= score) found = &rank;
    }
    return found;
}

WString Ranks::GetName(int score) const {
    const Rank* rank = Find(score);
    return rank ? rank->Name : WString();
}

WString Ranks::GetImageBig(int score) const {
    const Rank* rank = Find(score);
    return rank ? rank->ImageBig : WString();
}

WString Ranks::GetImageSmall(int score) const {
    const Rank* rank = Find(score);
    return rank ? rank->ImageSmall : WString();
}

}  // namespace vendrask
