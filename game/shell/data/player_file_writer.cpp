#include "game/shell/data/player_file_writer.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/loader/loader.h"
#include "platform/os_text.h"

namespace vendrask {

namespace {

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t done = write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// Durable contents before the rename, so that the new name never stands for
// a file the disk does not hold yet.
bool WriteFileSynced(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    return ok;
}

// Moves the file at `path` to the first free name "<path>.unreadable",
// "<path>.unreadable.1", ... and says where. Nothing there is nothing to move.
bool SetAside(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return errno == ENOENT;
    constexpr int kMostCopies = 1000;
    for (int number = 0; number < kMostCopies; ++number) {
        std::string aside = path + ".unreadable";
        if (number > 0) aside += "." + std::to_string(number);
        if (lstat(aside.c_str(), &status) == 0 || errno != ENOENT) continue;
        if (std::rename(path.c_str(), aside.c_str()) != 0) return false;
        std::fprintf(stderr, "%s could not be read; it is kept as %s\n", path.c_str(), aside.c_str());
        std::fflush(stderr);
        return true;
    }
    return false;
}

void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void PlayerFileWriter::Append(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\n') bytes_ += '\r';
        bytes_ += text[i];
    }
}

void PlayerFileWriter::Write(const char* text) {
    Append(text, std::strlen(text));
}

void PlayerFileWriter::Format(const char* format, ...) {
    // The widest piece is a "%.3f" of a value below 2^47: far under this.
    char buffer[128];
    // The files hold a decimal point whatever locale the process was given.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = cLocale ? uselocale(cLocale) : nullptr;
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    if (previous) uselocale(previous);
    if (length < 0) return;
    Append(buffer, std::min(static_cast<size_t>(length), sizeof(buffer) - 1));
}

void PlayerFileWriter::WriteText(const torvane::WString& text) {
    for (uint32_t i = 0; i < text.size() && text[i] != 0; ++i) {
        const char16_t unit = text[i];
        if (unit == u'&') {
            bytes_ += "&amp;";
        } else if (unit == u'<') {
            bytes_ += "&lt;";
        } else if (unit == u'>') {
            bytes_ += "&gt;";
        } else if (unit == u'\n') {
            bytes_ += "\r\n";
        } else if (unit < 0x80) {
            bytes_ += static_cast<char>(unit);
        } else if (unit < 0x800) {
            bytes_ += static_cast<char>(0xC0 | (unit >> 6));
            bytes_ += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            // Every unit on its own, surrogates too: the reader decodes
            // sequences of up to three bytes only, and gives each unit back.
            bytes_ += static_cast<char>(0xE0 | (unit >> 12));
            bytes_ += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            bytes_ += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
}

void PlayerFileWriter::WriteTextElement(int indent, const char* name, const torvane::WString& text) {
    bytes_.append(static_cast<size_t>(indent), '\t');
    Format("<%s>", name);
    WriteText(text);
    Format("</%s>\n", name);
}

bool PlayerFileWriter::Commit(const torvane::WString& path, bool keepOld) const {
    if (path.size() == 0) return false;
    std::string target = platform::Utf16ToUtf8(std::u16string_view(path.data(), path.size()));
    if (target.find('\0') != std::string::npos) return false;
    for (char& c : target) {
        if (c == '\\') c = '/';
    }
    const std::string temporary = target + ".tmp";
    // The old file moves only once the new text is safely on the disk.
    if (!WriteFileSynced(temporary, bytes_) || (keepOld && !SetAside(target)) ||
        std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

torvane::WString PlayerFileWriter::PathInRoot(const torvane::WString& name) {
    torvane::Loader* loader = torvane::Loader::Instance();
    if (!loader) return torvane::WString();
    return loader->GetRootPath() + name;
}

}  // namespace vendrask
