// Arbitrary bytes as a ".pak" file: Load must fail cleanly or succeed, and every
// entry the directory names must then read back within its buffer.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/wstring.h"
#include "engine/files/file.h"
#include "engine/files/pak_archive.h"
#include "engine/files/pak_directory.h"

using torvane::File;
using torvane::PakArchive;
using torvane::PakDirectory;
using torvane::SharedBuffer;
using torvane::WString;

namespace {

volatile uint32_t g_sink;  // keeps the reads of the entries from being optimised away

// One memory file for the whole run, reached by path as any archive is.
const WString& MemoryFilePath(int* fd) {
    static int file = memfd_create("pak", MFD_CLOEXEC);
    static WString path = [] {
        char text[64];
        std::snprintf(text, sizeof text, "/proc/self/fd/%d", file);
        return WString(text);
    }();
    *fd = file;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int fd = -1;
    const WString& path = MemoryFilePath(&fd);
    if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
    if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;

    PakArchive archive(path);
    archive.Load();

    File file;
    PakDirectory directory;
    if (!file.Open(path, 0, File::kOpenExisting) || !directory.Read(file)) return 0;
    uint32_t sum = 0;
    for (const PakDirectory::Entry& entry : directory.entries()) {
        WString name;
        name.AssignNarrow(entry.name.data(), static_cast<uint32_t>(entry.name.size()));
        if (!archive.Exists(name)) continue;
        SharedBuffer contents = archive.Read(name);
        for (uint32_t i = 0; i < contents.size(); ++i) sum += contents.data()[i];
        archive.Forget(name);
    }
    g_sink = sum;
    return 0;
}
