#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Files as the engine's file wrapper needs them: open, read, seek, size, close
// and the attribute test. Paths arrive as UTF-16 units, with either separator.
namespace platform::file {

using Handle = int;
inline constexpr Handle kInvalidHandle = -1;

enum class Access { kRead, kWrite };
enum class Disposition { kCreateNew, kOpenAlways, kOpenExisting };

// The attribute bits the engine tests, and the answer for a path that cannot be
// asked. Offline and encrypted files do not exist here.
inline constexpr uint32_t kAttributeDirectory = 0x10;
inline constexpr uint32_t kAttributeNormal = 0x80;
inline constexpr uint32_t kInvalidAttributes = 0xFFFFFFFF;

// A directory is never opened as a file. kInvalidHandle on failure.
Handle Open(std::u16string_view path, Access access, Disposition disposition);
bool Close(Handle handle);
// The size in bytes; false when it cannot be had.
bool Size(Handle handle, uint64_t* size);
// One system read of at most `count` bytes: the bytes read (0 at the end), or -1.
int64_t Read(Handle handle, void* buffer, uint32_t count);
// Moves to `offset` from the start; the new position, or -1.
int64_t Seek(Handle handle, uint32_t offset);
uint32_t Attributes(std::u16string_view path);

// The path as this system spells it: UTF-8, "/" separators, and, where the
// path as written does not exist, each component matched without regard to
// the case of A to Z, as the data's own platform would.
std::string NativePath(std::u16string_view path);

// Answers this machine cannot be made to give on demand.
namespace testing {
struct Hooks {
    std::vector<uint32_t>* read_sizes = nullptr;  // receives the count of every system read
    bool fail_close = false;                      // Close refuses and keeps the handle open
    int reads_before_failure = -1;                // after this many reads every read fails
};
void SetHooks(const Hooks& hooks);
}  // namespace testing

}  // namespace platform::file
