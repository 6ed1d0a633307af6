#include "framework/scene/scene_file.h"

#include "engine/xml/memory_stream.h"
#include "engine/xml/utf8_reader.h"
#include "engine/xml/xml_document.h"
#include "framework/loader/loader.h"
#include "framework/scene/node.h"

namespace torvane {

bool LoadSceneFile(const WString& path, Node& node) {
    SharedBuffer bytes = Loader::Instance()->LoadFile(path);
    if (!bytes.data() || bytes.size() == 0) return false;
    MemoryStream stream(bytes.data(), bytes.size());
    Utf8Reader reader(stream);
    XmlDocument document;
    if (!document.Parse(reader)) return false;
    return node.Load(*document.GetRoot());
}

}  // namespace torvane
