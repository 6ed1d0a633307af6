#include "tests/engine/core/failing_allocation.h"

#include <dlfcn.h>

#include <cstddef>
#include <new>

// clang links its sanitizer runtimes statically, and they define operator new
// themselves; only the shared runtimes (and no sanitizer) leave room here.
#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VENDRASK_NO_ALLOCATION_HOOK 1
#endif
#endif

namespace {

int countdown = -1;
bool failed = false;

[[maybe_unused]] bool ShouldFail() {
    if (countdown < 0) return false;
    if (countdown-- > 0) return false;
    failed = true;
    return true;
}

}  // namespace

namespace torvane::testing {

bool FailingAllocation::Available() {
#ifdef VENDRASK_NO_ALLOCATION_HOOK
    return false;
#else
    return true;
#endif
}

FailingAllocation::FailingAllocation(int skip) {
    countdown = skip;
    failed = false;
}

FailingAllocation::~FailingAllocation() {
    countdown = -1;
}

bool FailingAllocation::Failed() const {
    return failed;
}

}  // namespace torvane::testing

#ifndef VENDRASK_NO_ALLOCATION_HOOK

// Only the allocating forms are replaced; each forwards to the next definition
// (the C++ library's, or the sanitizer's), so every block is still released by
// the matching operator delete and mismatch checks keep working.
namespace {

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using Plain = void* (*)(std::size_t);
using NoThrow = void* (*)(std::size_t, const std::nothrow_t&) noexcept;

}  // namespace

void* operator new(std::size_t size) {
    static Plain next = Next<Plain>("_Znwm");
    if (ShouldFail()) throw std::bad_alloc();
    return next(size);
}

void* operator new[](std::size_t size) {
    static Plain next = Next<Plain>("_Znam");
    if (ShouldFail()) throw std::bad_alloc();
    return next(size);
}

void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept {
    static NoThrow next = Next<NoThrow>("_ZnwmRKSt9nothrow_t");
    if (ShouldFail()) return nullptr;
    return next(size, tag);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    static NoThrow next = Next<NoThrow>("_ZnamRKSt9nothrow_t");
    if (ShouldFail()) return nullptr;
    return next(size, tag);
}

#endif
