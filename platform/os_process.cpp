/*
 * Keeps the process's last-error code and finds text for it, and asks Linux about the running
 * program through /proc. A failing call stores its errno or SDL failure through the setters, and
 * GetSystemErrorText later looks the code up. SDL failures share one code, so their message is
 * saved beside it.
 */
#include "platform/os_process.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/os_text.h"
#include "platform/os_window.h"

namespace platform {

namespace {

// SetCurrentFolder and GetModuleFilePath leave this alone when they succeed, so check their result
// before reading it.
uint32_t lastError = 0;

// Allocated once and not deleted, so the text stays usable while static objects are destroyed at
// exit.
std::string& SdlErrorText() {
    static auto* text = new std::string();
    return *text;
}

}  // namespace

uint32_t GetLastError() {
    return lastError;
}
void SetLastError(uint32_t code) {
    lastError = code;
}

void SetLastErrorFromErrno(int error) {
    if (error == EACCES || error == EPERM) {
        lastError = kErrorAccessDenied;
    } else if (error == EEXIST) {
        lastError = kErrorAlreadyExists;
    } else {
        lastError = static_cast<uint32_t>(error);
    }
}

void SetLastErrorFromSdl() {
    // Copied at once, because a later SDL error overwrites the buffer SDL_GetError points to.
    SdlErrorText() = SDL_GetError();
    lastError = kErrorSystemFailure;
}

bool GetSystemErrorText(uint32_t code, std::u16string* text) {
    const char* message = nullptr;
    // This test must precede the errno range below: kErrorSystemFailure is under 0x7FFFFFFF and
    // would be looked up as an errno value.
    if (code == kErrorSystemFailure) {
        message = SdlErrorText().empty() ? nullptr : SdlErrorText().c_str();
    } else if (code == kErrorAccessDenied) {
        message = strerrordesc_np(EACCES);
    } else if (code == kErrorAlreadyExists) {
        message = strerrordesc_np(EEXIST);
    } else if (code == kErrorNotOwner) {
        message = "The mutex is not owned by the caller";
    } else if (code == kErrorClassAlreadyExists) {
        message = "The window class already exists";
    } else if (code == kErrorClassDoesNotExist) {
        message = "The window class does not exist";
    } else if (code <= 0x7FFFFFFF) {
        // strerror would invent "Unknown error N"; a code without text must stay without.
        message = strerrordesc_np(static_cast<int>(code));
    }
    if (message == nullptr) return false;
    *text = Utf8ToUtf16(message);
    return true;
}

std::u16string GetModuleFilePath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            SetLastErrorFromErrno(errno);
            return {};
        }
        // readlink does not report a cut. A path of 256 bytes fills the first buffer exactly, so
        // it is read again with 512.
        if (static_cast<size_t>(length) < buffer.size()) {
            return Utf8ToUtf16(std::string_view(buffer.data(), static_cast<size_t>(length)));
        }
        buffer.resize(buffer.size() * 2);  // it filled the buffer: it may have been cut short
    }
}

bool SetCurrentFolder(std::u16string_view folder) {
    const std::string path = Utf16ToUtf8(folder);
    if (chdir(path.c_str()) != 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    return true;
}

std::u16string GetCommandLineText() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string line;
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        const std::string argument = raw.substr(start, end - start);
        if (!line.empty()) line.push_back(' ');
        // An empty argument is quoted too, or it would vanish from the line. The argument a"b
        // becomes "a\"b".
        if (argument.empty() || argument.find_first_of(" \t\"") != std::string::npos) {
            line.push_back('"');
            for (char c : argument) {
                if (c == '"') line.push_back('\\');
                line.push_back(c);
            }
            line.push_back('"');
        } else {
            line += argument;
        }
        start = end + 1;
    }
    return Utf8ToUtf16(line);
}

void ExitProcess(int code) {
    // _Exit runs no exit handlers or static destructors and may leave stdio buffers unwritten, so
    // they are flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace platform
