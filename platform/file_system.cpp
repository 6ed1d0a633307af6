/*
 * Opens, reads and inspects files through POSIX calls. A UTF-16 path becomes UTF-8 with forward
 * slashes, is matched to the disk without regard to ASCII case where its exact spelling is
 * missing, and then goes to open or stat. Handles are plain descriptors, so reads, seeks and size
 * queries pass straight to the kernel. The hooks and the read counter are shared by the whole
 * process and make Read and Close fail on demand.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace platform::file {
namespace {

testing::Hooks g_hooks;
int g_reads = 0;

// Splits the code point into groups of six bits from the low end, with the length marked in the
// first byte: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ToUtf8(std::u16string_view path) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        uint32_t c = path[i];
        if (c == u'\\') c = u'/';
        // A high unit joins the low unit after it: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (path[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            // Half a pair has no UTF-8 form, so the replacement character stands in and the output
            // stays valid.
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

bool SameIgnoringAsciiCase(const char* a, const std::string& b) {
    size_t i = 0;
    for (; a[i] != '\0' && i < b.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    // Both must end together, or "map" would match "map2".
    return a[i] == '\0' && i == b.size();
}

bool PathExists(const std::string& path) {
    struct stat info;
    // lstat does not follow links, so a link whose target is gone still counts as present.
    return lstat(path.c_str(), &info) == 0;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// The entry of `folder` that matches `name` without regard to case; of several,
// the smallest in byte order, so the answer does not depend on the directory's order.
bool FindIgnoringCase(const std::string& folder, const std::string& name, std::string* found) {
    // An empty folder means the first part of a relative path, which is looked up in the working
    // directory.
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir) return false;
    bool any = false;
    while (dirent* entry = readdir(dir.get())) {
        if (!SameIgnoringAsciiCase(entry->d_name, name)) continue;
        if (!any || std::strcmp(entry->d_name, found->c_str()) < 0) *found = entry->d_name;
        any = true;
    }
    return any;
}

// Walks the path from the left, fixing each part inside the folder already resolved:
// "DATA/Map.bin" finds "data" first, then "map.bin" inside it. Empty parts are skipped, so
// repeated slashes collapse.
std::string ResolveCase(const std::string& path) {
    if (path.empty() || PathExists(path)) return path;
    std::string resolved = path[0] == '/' ? "/" : "";
    size_t pos = 0;
    while (pos < path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(pos, end - pos);
        size_t next = end < path.size() ? end + 1 : end;
        if (!part.empty()) {
            std::string folder = resolved;
            std::string exact = resolved + part;
            std::string match;
            if (part == "." || part == ".." || PathExists(exact)) {
                resolved = exact;
            } else if (FindIgnoringCase(folder, part, &match)) {
                resolved = folder + match;
            } else {
                // The unmatched tail keeps the caller's spelling, so a file about to be created
                // gets the name asked for.
                return resolved + path.substr(pos);  // the rest does not exist in any case
            }
            if (end < path.size()) resolved += '/';
        }
        pos = next;
    }
    return resolved;
}

bool HasZeroUnit(std::u16string_view path) { return path.find(u'\0') != std::u16string_view::npos; }

}  // namespace

std::string NativePath(std::u16string_view path) { return ResolveCase(ToUtf8(path)); }

Handle Open(std::u16string_view path, Access access, Disposition disposition) {
    // A zero unit would end the C string early and open a shorter path than the one given.
    if (path.empty() || HasZeroUnit(path)) return kInvalidHandle;
    int flags = (access == Access::kWrite ? O_WRONLY : O_RDONLY) | O_CLOEXEC;
    // The path is resolved before the open, so creating "A.txt" also fails where "a.txt" exists.
    if (disposition == Disposition::kCreateNew) flags |= O_CREAT | O_EXCL;
    if (disposition == Disposition::kOpenAlways) flags |= O_CREAT;
    std::string native = NativePath(path);
    int fd;
    do {
        fd = open(native.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return kInvalidHandle;
    struct stat info;
    // POSIX lets a directory be opened for reading, so the type is checked on the descriptor,
    // which must then be closed.
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return kInvalidHandle;
    }
    return fd;
}

bool Close(Handle handle) {
    if (handle == kInvalidHandle) return false;
    if (g_hooks.fail_close) return false;
    // Linux releases the descriptor even when close reports an error, so the
    // handle must not be kept for a second attempt.
    close(handle);
    return true;
}

bool Size(Handle handle, uint64_t* size) {
    struct stat info;
    if (handle == kInvalidHandle || fstat(handle, &info) != 0) return false;
    *size = static_cast<uint64_t>(info.st_size);
    return true;
}

int64_t Read(Handle handle, void* buffer, uint32_t count) {
    if (g_hooks.read_sizes) g_hooks.read_sizes->push_back(count);
    // The counter moves only while the hook is set: with a limit of 2, two reads pass and the
    // third fails.
    if (g_hooks.reads_before_failure >= 0 && g_reads++ >= g_hooks.reads_before_failure) return -1;
    ssize_t got;
    do {
        got = read(handle, buffer, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

int64_t Seek(Handle handle, uint32_t offset) {
    off_t at = lseek(handle, static_cast<off_t>(offset), SEEK_SET);
    return at < 0 ? -1 : static_cast<int64_t>(at);
}

uint32_t Attributes(std::u16string_view path) {
    if (path.empty() || HasZeroUnit(path)) return kInvalidAttributes;
    struct stat info;
    // Unlike the lookup, stat follows links, so a dangling one has no attributes.
    if (stat(NativePath(path).c_str(), &info) != 0) return kInvalidAttributes;
    return S_ISDIR(info.st_mode) ? kAttributeDirectory : kAttributeNormal;
}

namespace testing {
void SetHooks(const Hooks& hooks) {
    g_hooks = hooks;
    // A new set of hooks starts counting from zero.
    g_reads = 0;
}
}  // namespace testing

}  // namespace platform::file
