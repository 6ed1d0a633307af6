/*
 * Wraps one platform file handle for opening, sizing, positioning and reading. The read methods
 * share the loop in ReadInPieces and differ in the piece size and in whether they set the position
 * first. They return the number of bytes delivered, so a caller detects a short read by comparing
 * it with the count it asked for.
 */
#include "engine/files/file.h"

#include <string_view>

namespace torvane {
namespace {

constexpr uint32_t kChunk = 4096;
// Folders, offline and encrypted files do not count as existing files.
constexpr uint32_t kNotAFile =
    platform::kFileAttributeDirectory | platform::kFileAttributeOffline | platform::kFileAttributeEncrypted;

std::u16string_view View(const WString& path) {
    return {path.data(), path.size()};
}

}  // namespace

bool File::Open(const WString& path, uint32_t access, uint32_t mode) {
    // A File holds one handle, so the previous file must be closed before its handle is
    // overwritten.
    if (!Close()) return false;
    using platform::FileAccess;
    using platform::FileDisposition;
    FileDisposition disposition = mode == kCreateNew    ? FileDisposition::kCreateNew
                                  : mode == kOpenAlways ? FileDisposition::kOpenAlways
                                                        : FileDisposition::kOpenExisting;
    handle_ = platform::OpenFile(View(path), access == kWrite ? FileAccess::kWrite : FileAccess::kRead,
                                 disposition);
    return IsOpen();
}

bool File::Close() {
    if (!IsOpen()) return true;
    // A failed close keeps the handle, so IsOpen stays true and Close can be called again.
    if (!platform::CloseFile(handle_)) return false;
    handle_ = platform::kInvalidFile;
    return true;
}

uint32_t File::Size() const {
    return platform::GetFileSize(handle_);
}

uint32_t File::Read(void* buffer, uint32_t count) {
    return ReadInPieces(buffer, count, kChunk);
}

uint32_t File::ReadAt(uint32_t offset, void* buffer, uint32_t count) {
    // Reading from another position would return the wrong bytes, so a failed move counts as
    // nothing read.
    if (platform::SetFilePointer(handle_, offset) != offset) return 0;
    return Read(buffer, count);
}

uint32_t File::ReadWholeAt(uint32_t offset, void* buffer, uint32_t count) {
    if (platform::SetFilePointer(handle_, offset) != offset) return 0;
    return ReadInPieces(buffer, count, UINT32_MAX);
}

uint32_t File::ReadInPieces(void* buffer, uint32_t count, uint32_t piece) {
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        // Worked out anew from what is still missing, so a short read is simply continued. With
        // full reads, 10000 bytes in pieces of 4096 are asked for as 4096, 4096 and 1808.
        uint32_t chunk = count - done > piece ? piece : count - done;
        uint32_t got = 0;
        if (!platform::ReadFile(handle_, out + done, chunk, &got) || got == 0) break;
        done += got;
    }
    return done;
}

bool File::Exists(const WString& path) {
    uint32_t attributes = platform::GetFileAttributes(View(path));
    return attributes != platform::kInvalidFileAttributes && (attributes & kNotAFile) == 0;
}

}  // namespace torvane
