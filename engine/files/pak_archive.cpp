/*
 * Serves an archive's files from memory. The constructor opens the file and Load fills a table
 * with the contents of its entries; Exists, Read and Forget then use that table alone. It is keyed
 * by the hash of the name, so names are not kept.
 */
#include "engine/files/pak_archive.h"

#include "engine/files/pak_directory.h"
#include "engine/xml/hash_name.h"

namespace torvane {
namespace {

uint32_t KeyOf(const WString& name) {
    return HashName(name, 0);
}

}  // namespace

PakArchive::PakArchive(const WString& path) {
    file_.Open(path, 0, File::kOpenExisting);
}

bool PakArchive::Load() {
    PakDirectory directory;
    if (!directory.Read(file_)) return false;
    entries_.Reserve(directory.header().count);
    // Declared outside the callback so that its array is reused from entry to entry.
    WString name;
    return directory.ReadEntries(file_, [&](size_t index, const SharedBuffer& contents) {
        const std::string& bytes = directory.entries()[index].name;
        name.AssignNarrow(bytes.data(), static_cast<uint32_t>(bytes.size()));
        entries_.Insert(KeyOf(name), contents);  // of two equal keys the first stays
        return true;
    });
}

bool PakArchive::Exists(const WString& name) {
    return entries_.Contains(KeyOf(name));
}

SharedBuffer PakArchive::Read(const WString& name) {
    auto it = entries_.Find(KeyOf(name));
    return it.IsEnd() ? SharedBuffer() : it.GetValue();
}

bool PakArchive::Forget(const WString& name) {
    return entries_.Erase(KeyOf(name));
}

}  // namespace torvane
