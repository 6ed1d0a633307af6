#include "engine/core/shared_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "tests/engine/core/failing_allocation.h"

namespace torvane {
namespace {

SharedBuffer Bytes(const char* text) {
    uint32_t size = static_cast<uint32_t>(std::strlen(text));
    auto data = std::make_unique<uint8_t[]>(size);
    std::memcpy(data.get(), text, size);
    SharedBuffer buffer;
    buffer.Reset(std::move(data), size);
    return buffer;
}

void ExpectEmpty(const SharedBuffer& b) {
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.data(), nullptr);
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.count(), 0u);
}

TEST(SharedBuffer, HoldersShareOneBlockUntilTheLastReleases) {
    SharedBuffer first = Bytes("file contents");
    EXPECT_EQ(first.count(), 1u);
    SharedBuffer second(first);
    SharedBuffer third;
    third.Assign(first);
    EXPECT_EQ(first.count(), 3u);
    EXPECT_EQ(second.data(), first.data());
    EXPECT_EQ(third.size(), 13u);

    first.Release();
    ExpectEmpty(first);
    third = SharedBuffer();
    ExpectEmpty(third);
    // The bytes stay readable through the last holder (the sanitizer build
    // catches a block freed too early).
    EXPECT_EQ(second.count(), 1u);
    EXPECT_EQ(std::memcmp(second.data(), "file contents", 13), 0);
    second.Release();
    ExpectEmpty(second);
    second.Release();  // releasing an empty holder does nothing
    ExpectEmpty(second);
}

TEST(SharedBuffer, ResetAndAssignToWhatIsHeldChangeNothing) {
    SharedBuffer a = Bytes("abc");
    SharedBuffer b(a);
    a.Reset(a.data(), a.size());
    EXPECT_EQ(a.count(), 2u);
    a.Assign(b);
    a.Assign(a);
    a = b;
    EXPECT_EQ(a.count(), 2u);
    EXPECT_EQ(std::memcmp(a.data(), "abc", 3), 0);

    // Resetting to another block releases the old one; to null leaves it empty.
    a.Reset(std::make_unique<uint8_t[]>(5), 5);
    EXPECT_EQ(a.count(), 1u);
    EXPECT_EQ(b.count(), 1u);
    a.Reset(nullptr, 7);
    ExpectEmpty(a);

    SharedBuffer moved(std::move(b));
    ExpectEmpty(b);
    EXPECT_EQ(moved.count(), 1u);
}

TEST(SharedBuffer, BlockIsFreedWhenItsCountCannotBeAllocated) {
    if (!testing::FailingAllocation::Available()) GTEST_SKIP() << "no allocation hook in this build";
    SharedBuffer held = Bytes("old");
    auto block = std::make_unique<uint8_t[]>(64);
    bool threw = false;
    {
        testing::FailingAllocation fail;
        try {
            held.Reset(std::move(block), 64);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    }
    ASSERT_TRUE(threw);
    // The holder keeps its old block; the leak check of the sanitizer build
    // catches a new block left to no one.
    EXPECT_EQ(held.count(), 1u);
    EXPECT_EQ(std::memcmp(held.data(), "old", 3), 0);
}

}  // namespace
}  // namespace torvane
