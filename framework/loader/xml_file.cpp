#include "framework/loader/xml_file.h"

#include "engine/xml/memory_stream.h"
#include "engine/xml/xml_document.h"
#include "framework/loader/loader.h"

namespace torvane {

bool ReadXmlFile(const WString& name, const std::function<void(const XmlElement& root)>& read) {
    Loader* loader = Loader::Instance();
    if (loader == nullptr) return false;
    SharedBuffer bytes = loader->LoadFile(name);
    if (bytes.empty() || bytes.size() == 0) return false;
    MemoryStream stream(bytes.data(), bytes.size());
    Utf8Reader reader(stream);
    XmlDocument document;
    if (!document.Parse(reader)) return false;
    read(*document.GetRoot());
    return true;
}

}  // namespace torvane
