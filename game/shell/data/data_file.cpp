/*
 * Links the game's data files to the global loader: one call parses a file, one mounts an archive
 * and one tells the player of a failure.
 */
#include "game/shell/data/data_file.h"

#include <string>

#include "engine/files/file.h"
#include "framework/loader/loader.h"
#include "framework/loader/xml_file.h"
#include "platform/os_message_box.h"

namespace vendrask {

bool ReadDataFile(const torvane::WString& name, torvane::XmlDocument& document) {
    // Cleared first, so that the return without a loader leaves no old content behind.
    document.Clear();
    torvane::Loader* loader = torvane::Loader::Instance();
    if (!loader) return false;
    return torvane::ParseXmlBytes(loader->LoadFile(name), document);
}

bool MountDataArchive(const torvane::WString& name) {
    torvane::Loader* loader = torvane::Loader::Instance();
    // A missing loader counts as success here, unlike in ReadDataFile. HasPack is asked only after
    // OpenPack has refused, to tell an archive already mounted from one that failed.
    if (!loader || loader->OpenPack(name) || loader->HasPack(name)) return true;
    return !torvane::File::Exists(loader->GetRootPath() + name);
}

void ReportUnreadable(const torvane::WString& name) {
    const std::u16string text = u"Can not read " + std::u16string(name.data(), name.size()) + u".";
    platform::ShowMessageBox(u"Vendrask", text, platform::BoxIcon::kError);
}

}  // namespace vendrask
