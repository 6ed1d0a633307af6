#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/shared_buffer.h"
#include "engine/files/file.h"
#include "engine/files/pak_format.h"

namespace torvane {

// The directory of a ".pak" file and the reading of its entries, checked at
// every step: the file is outside input, so no size or offset in it is
// trusted before it has been held against the file's own size.
class PakDirectory {
public:
    struct Entry {
        std::string name;  // the name's bytes, one per character
        PakRecord record;
    };
    // Receives each entry's contents in directory order; false stops the reading.
    using EntrySink = std::function<bool(size_t index, const SharedBuffer& contents)>;

    // Reads the header, the directory and the names block from the start of
    // the file. False for a file that is not a well-formed archive.
    bool Read(File& file);

    // Reads every entry, plain or inflated from the one stream of a compressed
    // archive. Stops at the first entry that cannot be read, after handing on
    // the ones before it; true only when every entry was read.
    bool ReadEntries(File& file, const EntrySink& sink) const;

    const PakHeader& header() const { return header_; }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    bool ReadPlain(File& file, uint32_t file_size, const EntrySink& sink) const;
    bool ReadCompressed(File& file, uint32_t file_size, const EntrySink& sink) const;

    PakHeader header_;
    std::vector<Entry> entries_;
};

}  // namespace torvane
