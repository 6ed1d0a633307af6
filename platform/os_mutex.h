#pragma once

#include <string_view>

#include "platform/handles.h"

namespace platform {

// A named mutex shared by every process of the user: it exists while any handle to it is open.
// When it already existed, the handle is still returned and the last error is kErrorAlreadyExists;
// kErrorAccessDenied (null handle) when it exists but cannot be opened. Null on other failures.
Mutex* CreateNamedMutex(std::u16string_view name, bool initialOwner);
bool ReleaseMutex(Mutex* mutex);
void CloseMutexHandle(Mutex* mutex);

}  // namespace platform
