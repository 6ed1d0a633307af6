/*
 * Checks file opening, reading, seeking and attributes through handles, with paths given in
 * UTF-16. The fixture makes one folder with a ten-byte file, and the tests reach it under
 * spellings that differ from the disk. An observer hook records the sizes asked of each read,
 * apart from what was delivered.
 */
#include "platform/os_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os_test_hooks.h"
#include "platform/os_text.h"

namespace {

class PlatformFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        root = ::testing::TempDir() + "files-" + std::to_string(getpid());
        mkdir(root.c_str(), 0700);
        mkdir((root + "/Level").c_str(), 0700);
        // The temporary stream closes at the end of the statement, so all ten bytes are written
        // before a test opens the file.
        std::ofstream(root + "/Level/Level.Scene") << "0123456789";
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::u16string Path(const std::string& tail) const { return platform::Utf8ToUtf16(root + tail); }

    std::string root;
};

TEST_F(PlatformFile, PathsIgnoreCaseAndBackslashesWhereTheyDoNotExistAsWritten) {
    const std::string paths[] = {"/Level/Level.Scene", "/level/level.scene", "\\LEVEL\\level.SCENE",
                                 "/level/./Level.scene"};
    for (const std::string& tail : paths) {
        const platform::FileHandle file = platform::OpenFile(Path(tail), platform::FileAccess::kRead,
                                                             platform::FileDisposition::kOpenExisting);
        ASSERT_NE(file, platform::kInvalidFile) << tail;
        EXPECT_EQ(platform::GetFileSize(file), 10u);
        EXPECT_TRUE(platform::CloseFile(file));
        EXPECT_EQ(platform::GetFileAttributes(Path(tail)), platform::kFileAttributeNormal) << tail;
    }
    EXPECT_EQ(platform::GetFileAttributes(Path("/level/missing")), platform::kInvalidFileAttributes);
    // Folders are found ignoring case as well and report attributes, yet opening one as a file
    // fails.
    EXPECT_EQ(platform::GetFileAttributes(Path("/LEVEL")), platform::kFileAttributeDirectory);
    EXPECT_EQ(platform::OpenFile(Path("/level"), platform::FileAccess::kRead,
                                 platform::FileDisposition::kOpenExisting),
              platform::kInvalidFile);
}

TEST_F(PlatformFile, ReadsSeeksAndCreates) {
    const platform::FileHandle file = platform::OpenFile(
        Path("/level/level.scene"), platform::FileAccess::kRead, platform::FileDisposition::kOpenExisting);
    ASSERT_NE(file, platform::kInvalidFile);
    char buffer[16] = {};
    uint32_t done = 0;
    std::vector<uint32_t> asked;
    // The observer holds a reference to the local vector, so it is removed again below before the
    // vector goes away.
    platform::test_hooks::SetFileReadObserver([&asked](uint32_t count) { asked.push_back(count); });
    EXPECT_EQ(platform::SetFilePointer(file, 7), 7u);
    // From position 7 of 10 only three bytes are left. A short read succeeds, and the count tells
    // how much arrived.
    ASSERT_TRUE(platform::ReadFile(file, buffer, sizeof buffer, &done));
    EXPECT_EQ(done, 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    // At the end of the file a read still succeeds with a count of 0, so callers must test the
    // count to notice the end.
    ASSERT_TRUE(platform::ReadFile(file, buffer, 5, &done));
    EXPECT_EQ(done, 0u);
    platform::test_hooks::SetFileReadObserver({});
    EXPECT_EQ(asked, (std::vector<uint32_t>{16, 5}));
    // Seeking beyond the end is allowed and returns the position asked for.
    EXPECT_EQ(platform::SetFilePointer(file, 100), 100u);
    platform::CloseFile(file);
    EXPECT_FALSE(platform::CloseFile(platform::kInvalidFile));

    // The folder on disk is "Level", so a new file's parent must also be matched ignoring case.
    const std::u16string fresh = Path("/level/new.txt");
    const platform::FileHandle created =
        platform::OpenFile(fresh, platform::FileAccess::kWrite, platform::FileDisposition::kCreateNew);
    ASSERT_NE(created, platform::kInvalidFile);
    platform::CloseFile(created);
    EXPECT_EQ(platform::OpenFile(fresh, platform::FileAccess::kWrite, platform::FileDisposition::kCreateNew),
              platform::kInvalidFile);
    const platform::FileHandle again =
        platform::OpenFile(fresh, platform::FileAccess::kWrite, platform::FileDisposition::kOpenAlways);
    EXPECT_NE(again, platform::kInvalidFile);
    platform::CloseFile(again);
}

}  // namespace
