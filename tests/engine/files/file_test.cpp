/*
 * Checks File against real files, with platform hooks that record the size of each system read,
 * make reads fail or refuse a close. Reads are run in two forms side by side: the chunked Read and
 * ReadAt, and ReadWholeAt, which asks the system for everything in one call. The hooks are set
 * from outside the File, so the fixture puts them back after each test.
 */
#include "engine/files/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/os_test_hooks.h"
#include "tests/engine/files/temp_folder.h"

namespace torvane {
namespace {

namespace hooks = platform::test_hooks;

// The i / 251 term keeps chunks apart: i * 7 alone repeats every 256 bytes, so each full 4096-byte
// chunk would look the same. With it, byte 0 is 0 and byte 4096 is 16, and a chunk put in the
// wrong place shows.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

class FileTest : public ::testing::Test {
protected:
    // Resetting here also covers a test that a failed ASSERT leaves early; -1 turns the injected
    // read failure off.
    void TearDown() override {
        hooks::SetFileReadObserver(nullptr);
        hooks::SetFileCloseRefused(false);
        hooks::SetFileReadsBeforeFailure(-1);
    }
    testing::TempFolder folder_;
};

TEST_F(FileTest, ReadGoesToTheSystemInChunksOf4096AndWholeReadsAtOnce) {
    std::string bytes = Pattern(10000);
    folder_.Write("f", bytes);
    for (bool whole : {false, true}) {
        File file;
        ASSERT_TRUE(file.Open(folder_.Wide("f"), 0, File::kOpenExisting));
        std::vector<uint32_t> sizes;
        // The observer refers to this round's sizes; the next round replaces it and TearDown
        // clears it.
        hooks::SetFileReadObserver([&](uint32_t count) { sizes.push_back(count); });
        std::string got(10000, '\0');
        EXPECT_EQ(whole ? file.ReadWholeAt(0, got.data(), 10000) : file.Read(got.data(), 10000), 10000u);
        const std::vector<uint32_t> expected =
            whole ? std::vector<uint32_t>{10000} : std::vector<uint32_t>{4096, 4096, 1808};
        EXPECT_EQ(sizes, expected);
        EXPECT_EQ(got, bytes);
    }
}

TEST_F(FileTest, ReadsStopAtTheEndOrAtAFailure) {
    std::string bytes = Pattern(5000);
    folder_.Write("f", bytes);
    // With one read allowed, the two forms differ on 5000 bytes: chunked reading gets 4096 and
    // then fails, while the whole read needs just that one call and gets all 5000.
    struct Case {
        const char* what;
        uint32_t offset, count;
        int reads_before_failure;
        uint32_t expected, expected_whole;
    } cases[] = {
        {"more than remains", 0, 9000, -1, 5000, 5000},
        {"from the middle", 4000, 9000, -1, 1000, 1000},
        {"at the end", 5000, 10, -1, 0, 0},
        {"past the end", 6000, 10, -1, 0, 0},
        {"nothing", 100, 0, -1, 0, 0},
        {"a read fails after one chunk", 0, 5000, 1, 4096, 5000},
        {"the first read fails", 0, 5000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool whole : {false, true}) {
            File file;
            ASSERT_TRUE(file.Open(folder_.Wide("f"), 0, File::kOpenExisting));
            hooks::SetFileReadsBeforeFailure(c.reads_before_failure);
            std::string got(c.count, '\0');
            uint32_t expected = whole ? c.expected_whole : c.expected;
            uint32_t read = whole ? file.ReadWholeAt(c.offset, got.data(), c.count)
                                  : file.ReadAt(c.offset, got.data(), c.count);
            EXPECT_EQ(read, expected) << c.what << (whole ? " (whole)" : "");
            // substr throws when the start lies past the end, so offset 6000 is clamped to 5000,
            // where the rest is empty.
            EXPECT_EQ(got.substr(0, expected), bytes.substr(std::min<size_t>(c.offset, 5000), expected))
                << c.what;
        }
    }
}

TEST_F(FileTest, SizeIsTheFilesSize) {
    folder_.Write("f", Pattern(1234));
    File file;
    ASSERT_TRUE(file.Open(folder_.Wide("f"), 0, File::kOpenExisting));
    EXPECT_EQ(file.Size(), 1234u);
}

TEST_F(FileTest, ExistsOnlyForOrdinaryFiles) {
    folder_.Write("folder/plain", "x");
    std::string read_only = folder_.Write("read_only", "x");
    chmod(read_only.c_str(), 0444);
    EXPECT_TRUE(File::Exists(folder_.Wide("folder/plain")));
    EXPECT_TRUE(File::Exists(folder_.Wide("read_only")));
    EXPECT_FALSE(File::Exists(folder_.Wide("folder")));
    EXPECT_FALSE(File::Exists(folder_.Wide("missing")));
}

TEST_F(FileTest, OpenModesCreateOrRequireTheFile) {
    folder_.Write("existing", "x");
    // One File serves all the calls; a successful Open closes the file opened before it.
    File file;
    EXPECT_FALSE(file.Open(folder_.Wide("missing"), 0, File::kOpenExisting));
    EXPECT_FALSE(file.Open(folder_.Wide("missing"), 0, 7));  // any other mode opens existing files only
    EXPECT_FALSE(file.Open(folder_.Wide("existing"), File::kWrite, File::kCreateNew));
    EXPECT_TRUE(file.Open(folder_.Wide("created"), File::kWrite, File::kCreateNew));
    EXPECT_TRUE(file.Open(folder_.Wide("always"), File::kWrite, File::kOpenAlways));
    EXPECT_TRUE(file.Open(folder_.Wide("existing"), 0, File::kOpenAlways));
    EXPECT_TRUE(File::Exists(folder_.Wide("created")));
    EXPECT_TRUE(File::Exists(folder_.Wide("always")));
}

TEST_F(FileTest, OpenClosesTheCurrentFileFirstAndFailsWhenThatCloseFails) {
    folder_.Write("a", "first");
    folder_.Write("b", "second");
    File file;
    ASSERT_TRUE(file.Open(folder_.Wide("a"), 0, File::kOpenExisting));
    ASSERT_TRUE(file.Open(folder_.Wide("b"), 0, File::kOpenExisting));
    char got[6] = {};
    // "first" has five bytes and "second" six, so the count alone shows that b is open.
    EXPECT_EQ(file.Read(got, 6), 6u);
    EXPECT_EQ(std::string(got, 6), "second");

    hooks::SetFileCloseRefused(true);
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.Open(folder_.Wide("a"), 0, File::kOpenExisting));
    EXPECT_TRUE(file.IsOpen());  // the refused close kept the handle: still "b"
    EXPECT_EQ(file.ReadAt(0, got, 6), 6u);
    EXPECT_EQ(std::string(got, 6), "second");
    // Lifted here rather than in TearDown, which runs after the local file is already destroyed.
    hooks::SetFileCloseRefused(false);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Close());  // nothing open: true at once
}

}  // namespace
}  // namespace torvane
