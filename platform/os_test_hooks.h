#pragma once

// Switches for tests: answers this machine cannot give on its own.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/os_message_box.h"

namespace platform::test_hooks {

// Receives every message box instead of a display (standard error still gets the text).
// An empty function restores the normal behaviour.
using MessageBoxObserver =
    std::function<void(const std::u16string& caption, const std::u16string& text, BoxIcon icon)>;
void SetMessageBoxObserver(MessageBoxObserver observer);

// Forgets every registered window class (windows keep theirs), so that one test process can
// register a class name more than once.
void ForgetWindowClasses();

// Told the byte count of every system read a file read asks for (an empty function: nobody).
void SetFileReadObserver(std::function<void(uint32_t count)> observer);

// Makes the performance counter answer as on a machine that has none.
void SetPerformanceCounterMissing(bool missing);

// Files: a refused close keeps the handle open; after `reads` system reads every read fails
// (-1: never).
void SetFileCloseRefused(bool refused);
void SetFileReadsBeforeFailure(int reads);

}  // namespace platform::test_hooks
