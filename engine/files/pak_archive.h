#pragma once

#include <cstdint>

#include "engine/core/hash_map.h"
#include "engine/core/shared_buffer.h"
#include "engine/core/wstring.h"
#include "engine/files/file.h"
#include "engine/files/file_source.h"

namespace torvane {

// The files of one ".pak" archive, all read into memory by Load and then
// answered from there. Entries are known only by the name hash of their
// upper-cased names, so lookups ignore the case of a to z.
class PakArchive : public FileSource {
public:
    explicit PakArchive(const WString& path);

    // True only when every entry was read; a damaged archive answers false
    // and keeps the entries read before the damage.
    bool Load();

    bool Exists(const WString& name) override;
    // A further reference to the entry's bytes, never a copy.
    SharedBuffer Read(const WString& name) override;
    bool Forget(const WString& name) override;

private:
    // The key is already a hash: its bucket is the key itself modulo the count.
    struct KeyHasher {
        uint32_t operator()(uint32_t key) const { return key; }
    };

    File file_;
    HashMap<uint32_t, SharedBuffer, KeyHasher> entries_{1};
};

}  // namespace torvane
