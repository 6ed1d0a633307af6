/*
 * Flattens the locations of an XML file into one list of levels, each holding the index of its
 * location, and keeps a current position in that list. The constructor publishes the sequence once
 * its file has been parsed. The getters go through CurrentLevel or CurrentLocationInfo, which give
 * null when no level is current, and then answer with an empty text or 0.
 */
#include "game/shell/data/level_sequence.h"

#include "engine/xml/xml_document.h"
#include "game/shell/data/data_file.h"

namespace vendrask {

using torvane::WString;
using torvane::XmlElement;

LevelSequence::LevelSequence(const WString& fileName) {
    torvane::XmlDocument document;
    if (!ReadDataFile(fileName, document)) return;
    Parse(*document.GetRoot());
    instance_ = this;
}

LevelSequence::~LevelSequence() {
    if (instance_ == this) instance_ = nullptr;
}

void LevelSequence::Parse(const XmlElement& root) {
    const WString anim("Anim"), splash("Splash"), name("Name"), mapType("MapType");
    for (const auto& element : root.GetChildren()) {
        if (element->GetName() != u"Location") continue;
        // Marks where this location's levels begin, so they can be taken back. With five levels
        // stored and a fault in this location's third, the list has grown to seven and is cut to
        // five again.
        const size_t firstLevel = levels_.size();
        Location location;
        bool complete =
            element->GetAttribute(anim, location.Anim) && element->GetAttribute(splash, location.Splash);
        int counter = 0;
        for (const auto& child : element->GetChildren()) {
            if (!complete) break;
            if (child->GetName() == u"Level") {
                LevelInfo level;
                // The index this location will get: it is appended only after its levels, so the
                // present size is its future place.
                level.location = static_cast<int>(locations_.size());
                level.indexInLocation = counter;
                complete =
                    child->GetAttribute(name, level.Name) && child->GetAttribute(mapType, level.MapType);
                if (complete) levels_.push_back(std::move(level));
            }
            // Children of other names count too: a Level, another element and a Level give the
            // indexes 0 and 2.
            ++counter;
        }
        if (!complete) {
            // Its levels would belong to no location.
            levels_.resize(firstLevel);
            // Reading ends at the first incomplete location; the ones before it stay usable.
            return;
        }
        locations_.push_back(std::move(location));
    }
}

void LevelSequence::SetCurrent(int index) {
    // An index outside the list changes neither the current level nor the location flag.
    if (index < 0 || index >= GetCount()) return;
    // Looked up before the index is overwritten, since the flag compares the old level with the
    // new one. Moving within a location clears it; crossing into another, or having had no current
    // level, sets it.
    const LevelInfo* current = CurrentLevel();
    locationChanged_ =
        current == nullptr || current->location != levels_[static_cast<size_t>(index)].location;
    current_ = index;
}

const LevelInfo* LevelSequence::CurrentLevel() const {
    if (current_ < 0 || current_ >= GetCount()) return nullptr;
    // Points into the vector, so it holds only until the list of levels changes.
    return &levels_[static_cast<size_t>(current_)];
}

const Location* LevelSequence::CurrentLocationInfo() const {
    const LevelInfo* level = CurrentLevel();
    if (!level || level->location < 0 || level->location >= static_cast<int>(locations_.size()))
        return nullptr;
    return &locations_[static_cast<size_t>(level->location)];
}

WString LevelSequence::GetCurrentName() const {
    const LevelInfo* level = CurrentLevel();
    return level ? level->Name : WString();
}

int LevelSequence::GetCurrentLocation() const {
    const LevelInfo* level = CurrentLevel();
    // The first location is 0 as well, so this value alone does not show whether a level is
    // current.
    return level ? level->location : 0;
}

int LevelSequence::GetCurrentLevelInLocation() const {
    const LevelInfo* level = CurrentLevel();
    return level ? level->indexInLocation : 0;
}

WString LevelSequence::GetCurrentMapType() const {
    const LevelInfo* level = CurrentLevel();
    return level ? level->MapType : WString();
}

WString LevelSequence::GetCurrentAnim() const {
    const Location* location = CurrentLocationInfo();
    return location ? location->Anim : WString();
}

WString LevelSequence::GetCurrentSplash() const {
    const Location* location = CurrentLocationInfo();
    return location ? location->Splash : WString();
}

}  // namespace vendrask
