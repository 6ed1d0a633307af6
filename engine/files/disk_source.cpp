/*
 * Reads a whole disk file into a shared block; a failed open, allocation or incomplete read gives
 * an empty buffer.
 */
#include "engine/files/disk_source.h"

#include <new>

#include "engine/files/file.h"

namespace torvane {

bool DiskSource::Exists(const WString& name) {
    return File::Exists(name);
}

SharedBuffer DiskSource::Read(const WString& name) {
    SharedBuffer buffer;
    File file;
    if (!file.Open(name, 0, File::kOpenExisting)) return buffer;
    uint32_t size = file.Size();
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]);
    if (!block) return buffer;
    if (file.Read(block.get(), size) != size) return buffer;
    // A zero-length file still gets a non-null block, so empty() is false for it.
    buffer.Reset(std::move(block), size);
    return buffer;
}

bool DiskSource::Forget(const WString&) {
    return false;
}

}  // namespace torvane
