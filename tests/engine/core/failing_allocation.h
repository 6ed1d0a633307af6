#pragma once

namespace torvane::testing {

// While one of these lives, the allocation through operator new that comes
// `skip` allocations from now fails (std::bad_alloc, or null for the nothrow
// forms). Lets a test reach the out-of-memory paths deterministically.
class FailingAllocation {
public:
    // False where the hook cannot be installed (a statically linked sanitizer
    // runtime owns operator new); tests then skip.
    static bool Available();

    explicit FailingAllocation(int skip = 0);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    bool Failed() const;
};

}  // namespace torvane::testing
