/*
 * Fills the constants from the children of an XML root, matching them by element name. The
 * constructor reads the file, parses it and publishes the object last, so a failed read leaves the
 * instance pointer as it was. Parse handles the two screen sizes by hand and the other fields
 * through tables of member pointers.
 */
#include "game/shell/data/constants.h"

#include <limits>

#include "engine/xml/xml_document.h"
#include "game/shell/data/data_file.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;
using torvane::XmlElement;

bool ParseIntField(const XmlElement& element, int32_t& field) {
    // The old value of the field is lost even when the text is no number, since the result is
    // assigned unconditionally.
    field = torvane::ParseInt(element.GetText());
    return true;
}

Constants::Constants(const WString& fileName) {
    torvane::XmlDocument document;
    if (!ReadDataFile(fileName, document)) return;
    Parse(*document.GetRoot());
    instance_ = this;
}

Constants::~Constants() {
    // Only the published object clears the pointer; one whose file could not be read leaves
    // another's in place.
    if (instance_ == this) instance_ = nullptr;
}

namespace {

// Negative sizes are taken as positive; the one negative number without a
// positive twin becomes the largest size.
int32_t ParseSize(const WString& text) {
    const int32_t value = torvane::ParseInt(text);
    if (value >= 0) return value;
    // So -800 gives 800, while -2147483648 gives 2147483647: negating that one would overflow,
    // which is undefined for a signed integer.
    return value == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -value;
}

}  // namespace

void Constants::Parse(const XmlElement& root) {
    struct FixedField {
        const char16_t* name;
        Fixed Constants::*field;
    };
    // A new Fixed constant needs a row here as well as its member; without the row its element is
    // skipped silently.
    static constexpr FixedField kFixedFields[] = {
        {u"CursorKoefMin", &Constants::CursorKoefMin},
        {u"CursorKoefMax", &Constants::CursorKoefMax},
        {u"MonstersBirthX", &Constants::MonstersBirthX},
        {u"MonstersBirthY", &Constants::MonstersBirthY},
        {u"MonstersXmin", &Constants::MonstersXmin},
        {u"MonstersXmax", &Constants::MonstersXmax},
        {u"MonstersYmin", &Constants::MonstersYmin},
        {u"MonstersYmax", &Constants::MonstersYmax},
        {u"BulletsXmin", &Constants::BulletsXmin},
        {u"BulletsXmax", &Constants::BulletsXmax},
        {u"BulletsYmin", &Constants::BulletsYmin},
        {u"BulletsYmax", &Constants::BulletsYmax},
        {u"StatisticItemTime", &Constants::StatisticItemTime},
        {u"MusicShuffleTime", &Constants::MusicShuffleTime},
    };
    struct TextField {
        const char16_t* name;
        WString Constants::*field;
    };
    static constexpr TextField kTextFields[] = {
        {u"MenuTheme", &Constants::MenuTheme},
        {u"BossTheme", &Constants::BossTheme},
        {u"GameTheme01", &Constants::GameTheme01},
        {u"GameTheme02", &Constants::GameTheme02},
    };
    for (const auto& child : root.GetChildren()) {
        const WString& name = child->GetName();
        const WString& text = child->GetText();
        if (name == u"ScreenWidth") ScreenWidth = ParseSize(text);
        if (name == u"ScreenHeight") ScreenHeight = ParseSize(text);
        // The loop runs on after a match, which is harmless as the names in the tables are
        // distinct. A child named MenuTheme passes through here unmatched and is copied by the
        // text table below.
        for (const FixedField& entry : kFixedFields) {
            if (name == entry.name) torvane::ParseFixed(text, this->*entry.field);
        }
        for (const TextField& entry : kTextFields) {
            if (name == entry.name) this->*entry.field = text;
        }
    }
}

}  // namespace vendrask
