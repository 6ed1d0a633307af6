#pragma once

#include <functional>

namespace test_support {

// Runs body in a forked process and returns its exit code (-1 when it did not exit normally).
// For what must happen in another process, or in a process of its own.
int RunInChild(const std::function<int()>& body);

}  // namespace test_support
