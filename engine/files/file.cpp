#include "engine/files/file.h"

#include <string_view>

namespace torvane {
namespace {

constexpr uint32_t kChunk = 4096;
// Directory, offline and encrypted files do not count as existing files.
constexpr uint32_t kNotAFile = 0x5010;

std::u16string_view View(const WString& path) { return {path.data(), path.size()}; }

}  // namespace

bool File::Open(const WString& path, uint32_t access, uint32_t mode) {
    if (!Close()) return false;
    using platform::file::Access;
    using platform::file::Disposition;
    Disposition disposition = mode == kCreateNew    ? Disposition::kCreateNew
                              : mode == kOpenAlways ? Disposition::kOpenAlways
                                                    : Disposition::kOpenExisting;
    handle_ = platform::file::Open(View(path), access == kWrite ? Access::kWrite : Access::kRead, disposition);
    return IsOpen();
}

bool File::Close() {
    if (!IsOpen()) return true;
    if (!platform::file::Close(handle_)) return false;
    handle_ = platform::file::kInvalidHandle;
    return true;
}

uint32_t File::Size() const {
    uint64_t size = 0;
    if (!platform::file::Size(handle_, &size) || size >= kTooLarge) return kTooLarge;
    return static_cast<uint32_t>(size);
}

uint32_t File::Read(void* buffer, uint32_t count) {
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        uint32_t chunk = count - done > kChunk ? kChunk : count - done;
        int64_t got = platform::file::Read(handle_, out + done, chunk);
        if (got <= 0) break;
        done += static_cast<uint32_t>(got);
    }
    return done;
}

uint32_t File::ReadAt(uint32_t offset, void* buffer, uint32_t count) {
    if (platform::file::Seek(handle_, offset) != offset) return 0;
    return Read(buffer, count);
}

bool File::Exists(const WString& path) {
    uint32_t attributes = platform::file::Attributes(View(path));
    return attributes != platform::file::kInvalidAttributes && (attributes & kNotAFile) == 0;
}

}  // namespace torvane
