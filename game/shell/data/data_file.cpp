#include "game/shell/data/data_file.h"

#include <string>

#include "framework/loader/loader.h"
#include "framework/loader/xml_file.h"
#include "platform/os_file.h"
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
    if (!loader || loader->OpenPack(name) || loader->HasPack(name)) return true;
    // Missing means nothing at all by that name: a folder or anything else
    // that is there but cannot be read as a file is a damaged install.
    const torvane::WString path = loader->GetRootPath() + name;
    return platform::GetFileAttributes(std::u16string_view(path.data(), path.size())) ==
           platform::kInvalidFileAttributes;
}

void ReportUnreadable(const torvane::WString& name) {
    const std::u16string text = u"Can not read " + std::u16string(name.data(), name.size()) + u".";
    platform::ShowMessageBox(u"Vendrask", text, platform::BoxIcon::kError);
}

}  // namespace vendrask
