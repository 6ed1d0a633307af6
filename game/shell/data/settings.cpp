/*
 * Keeps the player's options as public fields and maps them to and from the XML of a player file.
 * Load in the base class calls Read, and Save calls WriteTo. The fields are changed directly, and
 * the destructor saves whatever they hold then, even if nothing was loaded.
 */
#include "game/shell/data/settings.h"

#include "engine/xml/xml_document.h"
#include "game/shell/data/player_file_writer.h"

namespace vendrask {

using torvane::WString;
using torvane::XmlElement;

Settings::Settings(const WString& fileName) : PlayerFile(fileName) {
    instance_ = this;
}

Settings::~Settings() {
    // Has to happen here and not in the base destructor: Save calls the virtual WriteTo, which
    // reaches this class only while the Settings part still exists. The result is dropped, so a
    // failed save goes unreported.
    Save();
    if (instance_ == this) instance_ = nullptr;
}

// Each option is matched on its own, so order does not matter, and one that the file lacks keeps
// the value already held.
void Settings::Read(const XmlElement& root) {
    for (const auto& child : root.GetChildren()) {
        const WString& name = child->GetName();
        const WString& text = child->GetText();
        if (name == u"VolumeMusic") torvane::ParseFixed(text, VolumeMusic);
        if (name == u"VolumeSound") torvane::ParseFixed(text, VolumeSound);
        if (name == u"MouseSensivity") torvane::ParseFixed(text, MouseSensivity);
        if (name == u"FullScreen") torvane::ParseBool(text, FullScreen);
        if (name == u"AdvancedCursor") torvane::ParseBool(text, AdvancedCursor);
        if (name == u"ShowTutorial") torvane::ParseBool(text, ShowTutorial);
    }
}

namespace {

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void Settings::WriteTo(PlayerFileWriter& writer) const {
    writer.Write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n\n");
    writer.Write("<Settings>\n\n");
    // Three decimals: a raw value of 32768 is written as "0.500".
    writer.Format("\t<VolumeMusic>%.3f</VolumeMusic>\n", PlayerFileWriter::Decimal(VolumeMusic));
    writer.Format("\t<VolumeSound>%.3f</VolumeSound>\n", PlayerFileWriter::Decimal(VolumeSound));
    writer.Format("\t<MouseSensivity>%.3f</MouseSensivity>\n", PlayerFileWriter::Decimal(MouseSensivity));
    writer.Format("\t<FullScreen>%s</FullScreen>\n", BoolText(FullScreen));
    writer.Format("\t<AdvancedCursor>%s</AdvancedCursor>\n", BoolText(AdvancedCursor));
    writer.Format("\t<ShowTutorial>%s</ShowTutorial>\n\n", BoolText(ShowTutorial));
    writer.Write("</Settings>\n");
}

}  // namespace vendrask
