#include "platform/os_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/os_process.h"
#include "platform/os_text.h"

namespace platform {

struct Mutex {
    int fd = -1;
    bool owned = false;
};

namespace {

// The runtime folder (when it is there) is private to the user; the shared temporary folder gets the user's id in the name.
std::string LockFolderPrefix() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && access(runtime, W_OK | X_OK) == 0) {
        return std::string(runtime) + "/vendrask-mutex-";
    }
    const char* temp = std::getenv("TMPDIR");
    const std::string folder = (temp != nullptr && temp[0] == '/') ? temp : "/tmp";
    return folder + "/vendrask-mutex-" + std::to_string(getuid()) + "-";
}

// A name is outside input for a path: letters, digits, '.' and '-' stay, every other byte becomes
// "_XX", so no name can reach another folder and different names give different files.
std::string SafeFileName(std::u16string_view name) {
    const std::string utf8 = Utf16ToUtf8(name);
    std::string safe;
    for (unsigned char c : utf8) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '-') {
            safe.push_back(static_cast<char>(c));
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "_%02X", c);
            safe += escaped;
        }
    }
    // Keep within a file name's length; the hash keeps long names apart.
    constexpr size_t kMaxLength = 160;
    if (safe.size() > kMaxLength) {
        uint64_t hash = 1469598103934665603ull;
        for (unsigned char c : utf8) hash = (hash ^ c) * 1099511628211ull;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "~%016llx", static_cast<unsigned long long>(hash));
        safe = safe.substr(0, kMaxLength) + suffix;
    }
    return safe;
}

}  // namespace

Mutex* CreateNamedMutex(std::u16string_view name, bool initialOwner) {
    if (name.empty()) {  // a mutex without a name is nobody else's
        auto mutex = std::make_unique<Mutex>();
        mutex->owned = initialOwner;
        SetLastError(0);
        return mutex.release();
    }
    const std::string path = LockFolderPrefix() + SafeFileName(name) + ".lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetLastErrorFromErrno(errno);
        return nullptr;
    }
    auto mutex = std::make_unique<Mutex>();
    mutex->fd = fd;
    // The lock stands for the mutex's existence: held while this handle is open, dropped by the
    // kernel when the process ends, however it ends.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            SetLastErrorFromErrno(errno);
            close(fd);
            return nullptr;
        }
        SetLastError(kErrorAlreadyExists);
        return mutex.release();
    }
    mutex->owned = initialOwner;
    SetLastError(0);
    return mutex.release();
}

bool ReleaseMutex(Mutex* mutex) {
    if (mutex == nullptr || !mutex->owned) {
        SetLastError(kErrorNotOwner);
        return false;
    }
    mutex->owned = false;
    return true;
}

void CloseMutexHandle(Mutex* mutex) {
    if (mutex == nullptr) return;
    std::unique_ptr<Mutex> owned(mutex);
    if (owned->fd >= 0) close(owned->fd);
}

}  // namespace platform
