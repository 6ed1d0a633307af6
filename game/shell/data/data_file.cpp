#include "game/shell/data/data_file.h"

#include "engine/core/shared_buffer.h"
#include "engine/xml/memory_stream.h"
#include "engine/xml/utf8_reader.h"
#include "framework/loader/loader.h"

namespace vendrask {

bool ReadDataFile(const torvane::WString& name, torvane::XmlDocument& document) {
    document.Clear();
    torvane::Loader* loader = torvane::Loader::Instance();
    if (!loader) return false;
    torvane::SharedBuffer bytes = loader->LoadFile(name);
    if (!bytes.data() || bytes.size() == 0) return false;
    torvane::MemoryStream stream(bytes.data(), bytes.size());
    torvane::Utf8Reader reader(stream);
    return document.Parse(reader);
}

}  // namespace vendrask
