#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vendrask::pak {

// One entry as it goes into an archive: its name bytes, the bytes stored at
// its data offset, and the size they stand for.
struct StoredEntry {
    std::string name;
    std::vector<uint8_t> stored;
    uint32_t unpacked_size = 0;
};

// Builds ".pak" archives: a header, the directory, the names block, then every
// entry's stored bytes in directory order.
class PakWriter {
public:
    void Add(std::string name, std::vector<uint8_t> contents);
    void Add(std::string name, std::string_view contents);

    // The whole archive; with `compress`, the entries are pieces of one zlib
    // stream cut by a sync flush after each. False, with a reason, when the
    // archive would not fit the format's 32-bit sizes.
    bool Build(bool compress, std::vector<uint8_t>* archive, std::string* error) const;
    bool Write(const std::string& path, bool compress, std::string* error) const;

    // The entries as they are stored, plain or compressed.
    std::vector<StoredEntry> Store(bool compress) const;

    // Lays out entries that are already stored, under the given header flags.
    static bool LayOut(const std::vector<StoredEntry>& entries, uint32_t flags, std::vector<uint8_t>* archive,
                       std::string* error);

private:
    struct Source {
        std::string name;
        std::vector<uint8_t> contents;
    };
    std::vector<Source> sources_;
};

}  // namespace vendrask::pak
