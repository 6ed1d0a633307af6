#include "game/shell/data/data_file.h"

#include "framework/loader/loader.h"
#include "framework/loader/xml_file.h"

namespace vendrask {

bool ReadDataFile(const torvane::WString& name, torvane::XmlDocument& document) {
    document.Clear();
    torvane::Loader* loader = torvane::Loader::Instance();
    if (!loader) return false;
    return torvane::ParseXmlBytes(loader->LoadFile(name), document);
}

}  // namespace vendrask
