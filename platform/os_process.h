#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Last-error codes: the C library's errno values, except these, which keep the numbers callers test.
constexpr uint32_t kErrorAccessDenied = 5;
constexpr uint32_t kErrorNotOwner = 288;
constexpr uint32_t kErrorAlreadyExists = 183;
constexpr uint32_t kErrorClassDoesNotExist = 1411;
// A failure inside SDL; its text is SDL's message at the time of the failure.
constexpr uint32_t kErrorSystemFailure = 0x20000001;

uint32_t GetLastError();
void SetLastError(uint32_t code);
void SetLastErrorFromErrno(int error);
void SetLastErrorFromSdl();

// The system's text for a last-error code; false (and no text) for a code it has none for.
bool GetSystemErrorText(uint32_t code, std::u16string* text);

// Full path of the running program, never cut short; empty on failure (last error set).
std::u16string GetModuleFilePath();

bool SetCurrentFolder(std::u16string_view folder);

// The whole command line: the arguments joined by spaces, those with blanks or quotes quoted.
std::u16string GetCommandLineText();

[[noreturn]] void ExitProcess(int code);

}  // namespace platform
