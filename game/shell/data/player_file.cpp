#include "game/shell/data/player_file.h"

#include "engine/xml/xml_document.h"
#include "game/shell/data/data_file.h"
#include "game/shell/data/player_file_writer.h"

namespace vendrask {

bool PlayerFile::Load() {
    torvane::XmlDocument document;
    if (!ReadDataFile(fileName_, document)) return false;
    Read(*document.GetRoot());
    return true;
}

bool PlayerFile::Save() {
    PlayerFileWriter writer;
    WriteTo(writer);
    return writer.Commit(PlayerFileWriter::PathInRoot(fileName_));
}

}  // namespace vendrask
