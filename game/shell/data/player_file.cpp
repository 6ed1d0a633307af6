#include "game/shell/data/player_file.h"

#include "engine/files/disk_source.h"
#include "engine/files/file.h"
#include "engine/xml/xml_document.h"
#include "framework/loader/xml_file.h"
#include "game/shell/data/data_file.h"
#include "game/shell/data/player_file_writer.h"

namespace vendrask {

namespace {

// Whether the file at the path holds what did not read: bytes the reader
// does not take, or a file that cannot be read at all. A missing or empty
// file holds nothing, and reads as missing.
bool HoldsUnreadable(const torvane::WString& path) {
    if (!torvane::File::Exists(path)) return false;
    torvane::DiskSource disk;
    const torvane::SharedBuffer bytes = disk.Read(path);
    if (bytes.size() > 0) {
        torvane::XmlDocument document;
        return !torvane::ParseXmlBytes(bytes, document);
    }
    torvane::File file;
    return !file.Open(path, 0, torvane::File::kOpenExisting) || file.Size() != 0;
}

}  // namespace

bool PlayerFile::Load() {
    torvane::XmlDocument document;
    if (!ReadDataFile(fileName_, document)) return false;
    Read(*document.GetRoot());
    return true;
}

bool PlayerFile::Save() {
    PlayerFileWriter writer;
    WriteTo(writer);
    const torvane::WString path = PlayerFileWriter::PathInRoot(fileName_);
    if (!writer.Commit(path, !saved_ && HoldsUnreadable(path))) return false;
    saved_ = true;
    return true;
}

}  // namespace vendrask
