/*
 * Offers file calls on top of POSIX descriptors, turning errno into the last error on most failing
 * paths. Opening and attribute queries first send the path through SystemPath, which finds the
 * name as it is spelled on disk; the other calls need just the descriptor. Process-wide test
 * settings can watch reads, make them fail or refuse closes.
 */
#include "platform/os_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <utility>

#include "platform/os_process.h"
#include "platform/os_test_hooks.h"
#include "platform/os_text.h"

namespace platform {

namespace {

// Not destroyed at exit, so late reads can still test it.
std::function<void(uint32_t)>& ReadObserver() {
    static auto* observer = new std::function<void(uint32_t)>();
    return *observer;
}

bool closeRefused = false;
// Negative plans no failure. With 2, two reads go through and the later ones fail, because the
// count stays at 0.
int readsBeforeFailure = -1;

bool Exists(const std::string& path) {
    struct stat info;
    // lstat does not follow links, so a link with a missing target still counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

// The entry of folder whose name equals part ignoring ASCII case; part itself when none does.
std::string MatchIgnoringCase(const std::string& folder, const std::string& part) {
    // An empty folder means the first part of a relative path, which is looked up in the current
    // directory.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return part;
    std::string found = part;
    // The first match in directory order wins, so between names that differ only in case the
    // choice is up to the file system.
    while (const dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, part.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// Returns the path with forward slashes if it exists, otherwise rebuilds it part by part:
// Data\Map.txt becomes data/map.txt if that is what the disk holds. A part without a match stays
// as written, which lets OpenFile create new files. An empty result stands for a path that cannot
// be used.
std::string SystemPath(std::u16string_view path) {
    // Cut at a zero unit, the path would name another file.
    if (path.find(u'\0') != std::u16string_view::npos) return {};
    std::string result = Utf16ToUtf8(path);
    for (char& c : result) {
        if (c == '\\') c = '/';
    }
    if (result.empty() || Exists(result)) return result;
    std::string resolved;
    size_t start = 0;
    if (result[0] == '/') {
        resolved = "/";
        start = 1;
    }
    // A trailing slash gives one last empty part at start == size, which adds nothing.
    while (start <= result.size()) {
        size_t end = result.find('/', start);
        if (end == std::string::npos) end = result.size();
        const std::string part = result.substr(start, end - start);
        if (!part.empty()) {
            std::string candidate = resolved + part;
            // Dot parts are kept untouched, since they are steps and not names to match.
            if (part != "." && part != ".." && !Exists(candidate)) {
                std::string folder = resolved;
                if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
                candidate = resolved + MatchIgnoringCase(folder, part);
            }
            resolved = candidate;
        }
        if (end < result.size()) resolved.push_back('/');
        start = end + 1;
    }
    return resolved;
}

}  // namespace

FileHandle OpenFile(std::u16string_view path, FileAccess access, FileDisposition disposition) {
    // There is no truncation flag: writing to an existing file replaces bytes in place and leaves
    // the rest of its old content.
    int flags = (access == FileAccess::kWrite ? O_WRONLY : O_RDONLY) | O_CLOEXEC;
    if (disposition == FileDisposition::kCreateNew) flags |= O_CREAT | O_EXCL;
    if (disposition == FileDisposition::kOpenAlways) flags |= O_CREAT;
    const std::string systemPath = SystemPath(path);
    const int fd = open(systemPath.c_str(), flags, 0644);
    if (fd < 0) {
        SetLastErrorFromErrno(errno);
        return kInvalidFile;
    }
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {  // a folder is no file to read
        close(fd);
        SetLastError(kErrorAccessDenied);
        return kInvalidFile;
    }
    return fd;
}

bool CloseFile(FileHandle file) {
    // The descriptor stays open and the last error keeps its old value.
    if (closeRefused) return false;
    if (file < 0 || close(file) != 0) {
        SetLastErrorFromErrno(file < 0 ? EBADF : errno);
        return false;
    }
    return true;
}

uint32_t GetFileSize(FileHandle file) {
    struct stat info;
    if (file < 0 || fstat(file, &info) != 0) return 0;
    // A file of 4 GiB plus 5 bytes reports 5.
    return static_cast<uint32_t>(static_cast<uint64_t>(info.st_size) & 0xFFFFFFFFu);
}

bool ReadFile(FileHandle file, void* buffer, uint32_t count, uint32_t* done) {
    *done = 0;
    // The observer hears of the requested count before a planned failure is applied, so it also
    // sees reads that then fail.
    if (ReadObserver()) ReadObserver()(count);
    if (readsBeforeFailure == 0) return false;
    if (readsBeforeFailure > 0) --readsBeforeFailure;
    for (;;) {
        const ssize_t got = read(file, buffer, count);
        if (got >= 0) {
            *done = static_cast<uint32_t>(got);
            return true;
        }
        // A read interrupted by a signal before any data came is simply tried again.
        if (errno != EINTR) {
            SetLastErrorFromErrno(errno);
            return false;
        }
    }
}

uint32_t SetFilePointer(FileHandle file, uint32_t offset) {
    const off_t position = lseek(file, static_cast<off_t>(offset), SEEK_SET);
    if (position < 0) {
        SetLastErrorFromErrno(errno);
        return kInvalidFilePosition;
    }
    return static_cast<uint32_t>(position);
}

uint32_t GetFileAttributes(std::u16string_view path) {
    const std::string systemPath = SystemPath(path);
    struct stat info;
    if (systemPath.empty() || stat(systemPath.c_str(), &info) != 0) {
        // With an empty path stat never ran, so errno would be left over from something else.
        SetLastErrorFromErrno(systemPath.empty() ? ENOENT : errno);
        return kInvalidFileAttributes;
    }
    if (S_ISDIR(info.st_mode)) return kFileAttributeDirectory;
    // Read-only here means that this process may not write the file, whatever the reason.
    return access(systemPath.c_str(), W_OK) == 0 ? kFileAttributeNormal : kFileAttributeReadOnly;
}

namespace test_hooks {
void SetFileReadObserver(std::function<void(uint32_t count)> observer) {
    ReadObserver() = std::move(observer);
}
void SetFileCloseRefused(bool refused) {
    closeRefused = refused;
}
void SetFileReadsBeforeFailure(int reads) {
    readsBeforeFailure = reads;
}
}  // namespace test_hooks

}  // namespace platform
