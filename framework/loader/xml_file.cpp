/*
 * Turns file bytes into an XML document and lends its root to a callback, needing a live Loader
 * for files read by name.
 */
#include "framework/loader/xml_file.h"

#include "engine/xml/memory_stream.h"
#include "framework/loader/loader.h"

namespace torvane {

bool ParseXmlBytes(const SharedBuffer& bytes, XmlDocument& document) {
    document.Clear();
    if (bytes.empty() || bytes.size() == 0) return false;
    MemoryStream stream(bytes.data(), bytes.size());
    Utf8Reader reader(stream);
    return document.Parse(reader);
}

bool ReadXmlFile(const WString& name, const std::function<void(const XmlElement& root)>& read) {
    Loader* loader = Loader::Instance();
    if (loader == nullptr) return false;
    XmlDocument document;
    if (!ParseXmlBytes(loader->LoadFile(name), document)) return false;
    // The document is local, so the callback must copy what it wants to keep.
    read(*document.GetRoot());
    return true;
}

}  // namespace torvane
