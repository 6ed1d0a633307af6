#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Files by path (UTF-16). Either slash separates folders, and where a path does not exist as
// written, each part is looked up ignoring the case of ASCII letters, as data names are written
// without regard to case.
using FileHandle = int;
constexpr FileHandle kInvalidFile = -1;

enum class FileAccess { kRead, kWrite };
enum class FileDisposition { kCreateNew, kOpenAlways, kOpenExisting };

// Attribute bits.
constexpr uint32_t kFileAttributeReadOnly = 0x0001;
constexpr uint32_t kFileAttributeDirectory = 0x0010;
constexpr uint32_t kFileAttributeNormal = 0x0080;
constexpr uint32_t kFileAttributeOffline = 0x1000;
constexpr uint32_t kFileAttributeEncrypted = 0x4000;
constexpr uint32_t kInvalidFileAttributes = 0xFFFFFFFF;
constexpr uint32_t kInvalidFilePosition = 0xFFFFFFFF;

// kInvalidFile on failure (last error set).
FileHandle OpenFile(std::u16string_view path, FileAccess access, FileDisposition disposition);
bool CloseFile(FileHandle file);
// The low 32 bits of the size; 0 for a handle that is not open.
uint32_t GetFileSize(FileHandle file);
// One system read of at most count bytes; *done 0 at the end of the file.
bool ReadFile(FileHandle file, void* buffer, uint32_t count, uint32_t* done);
// Moves to offset from the start; the new position, or kInvalidFilePosition.
uint32_t SetFilePointer(FileHandle file, uint32_t offset);
uint32_t GetFileAttributes(std::u16string_view path);

}  // namespace platform
