/*
 * Turns an archive's entry name into an open file below a root folder. CheckEntryName works on the
 * text alone; CreateEntryFile runs it first, then walks the name one component at a time, making
 * missing folders and inspecting existing ones before going deeper. The caller owns the returned
 * descriptor and has to close it.
 */
#include "tools/pak/entry_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vendrask::pak {

bool CheckEntryName(std::string_view name, std::string* reason) {
    if (name.empty()) {
        *reason = "the name is empty";
        return false;
    }
    if (name.find('\0') != std::string_view::npos) {
        *reason = "the name holds a zero byte";
        return false;
    }
    if (name[0] == '/' || name[0] == '\\' || (name.size() >= 2 && name[1] == ':')) {
        *reason = "the name is absolute";
        return false;
    }
    size_t start = 0;
    // The bound is inclusive so that a trailing separator gets one more pass: for "a/" start
    // becomes 2, equal to the size, and the empty last part is refused.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            *reason = "the name holds \"..\"";
            return false;
        }
        if (part.empty() || part == ".") {
            *reason = "the name holds an empty or \".\" component";
            return false;
        }
        start = end + 1;
    }
    return true;
}

int CreateEntryFile(const std::filesystem::path& root, std::string_view name, std::string* reason) {
    if (!CheckEntryName(name, reason)) return -1;
    std::string path = root.string();
    size_t start = 0;
    for (size_t slash; (slash = name.find('/', start)) != std::string_view::npos; start = slash + 1) {
        path += '/';
        path += name.substr(start, slash - start);
        struct stat info;
        // lstat reports a link itself where stat would report its target, which would let a linked
        // folder pass as a plain one.
        if (lstat(path.c_str(), &info) == 0) {
            if (S_ISLNK(info.st_mode)) {
                *reason = "the path passes through the symbolic link " + path;
                return -1;
            }
            if (!S_ISDIR(info.st_mode)) {
                *reason = path + " is not a folder";
                return -1;
            }
        } else if (mkdir(path.c_str(), 0777) != 0) {
            *reason = "cannot create folder " + path + ": " + std::strerror(errno);
            return -1;
        }
    }
    path += '/';
    path += name.substr(start);
    // The loop stops before the last component, so O_NOFOLLOW is what refuses a link there. An
    // existing ordinary file is emptied.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) *reason = "cannot create " + path + ": " + std::strerror(errno);
    return fd;
}

}  // namespace vendrask::pak
