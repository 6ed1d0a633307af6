#pragma once

#include <cstdint>

#include "engine/core/wstring.h"
#include "platform/os_file.h"

namespace torvane {

// One open file of the engine's own reading. Sizes and offsets are 32-bit:
// files of 4 GiB and more are not supported.
class File {
public:
    // Open's access: anything else reads.
    static constexpr uint32_t kWrite = 1;
    // Open's modes: anything else opens an existing file.
    static constexpr uint32_t kCreateNew = 0;
    static constexpr uint32_t kOpenAlways = 1;
    static constexpr uint32_t kOpenExisting = 2;

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { Close(); }

    bool Open(const WString& path, uint32_t access, uint32_t mode);
    bool Close();
    bool IsOpen() const { return handle_ != platform::kInvalidFile; }
    // The low 32 bits of the size.
    uint32_t Size() const;
    uint32_t Read(void* buffer, uint32_t count);
    uint32_t ReadAt(uint32_t offset, void* buffer, uint32_t count);
    // As ReadAt, but asks the system for all count bytes at once (more reads
    // only when it delivers less), for large blocks that are read whole.
    uint32_t ReadWholeAt(uint32_t offset, void* buffer, uint32_t count);

    // True for an ordinary file; false for a folder or a path that cannot be asked.
    static bool Exists(const WString& path);

private:
    // Reads until count bytes are in, the end of the file or a failed read,
    // asking for at most piece bytes at a time.
    uint32_t ReadInPieces(void* buffer, uint32_t count, uint32_t piece);

    platform::FileHandle handle_ = platform::kInvalidFile;
};

}  // namespace torvane
