/*
 * Runs DiskSource on real files in a temporary folder: a read returns the file's exact bytes,
 * while a missing file, a folder or a failed read gives an empty buffer.
 */
#include "engine/files/disk_source.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os_test_hooks.h"
#include "tests/engine/files/temp_folder.h"

namespace torvane {
namespace {

namespace hooks = platform::test_hooks;

std::string Contents(const SharedBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

TEST(DiskSource, ReadsWholeFilesAndAnswersEmptyForWhatItCannotRead) {
    testing::TempFolder folder;
    // The length is given because the literal holds zero bytes; without it the string would end
    // before its first byte.
    std::string binary("\x00\xFF\x10\x00zz", 6);
    folder.Write("level/level.scene", binary);
    folder.Write("empty", "");
    DiskSource disk;

    SharedBuffer read = disk.Read(folder.Wide("level/level.scene"));
    EXPECT_EQ(Contents(read), binary);
    // A count of 1 means the caller holds the one reference, so the source keeps none.
    EXPECT_EQ(read.count(), 1u);
    EXPECT_EQ(disk.Read(folder.Wide("empty")).size(), 0u);
    EXPECT_TRUE(disk.Read(folder.Wide("missing")).empty());
    EXPECT_TRUE(disk.Read(folder.Wide("level")).empty());

    hooks::SetFileReadsBeforeFailure(0);  // every read fails: a short read
    EXPECT_TRUE(disk.Read(folder.Wide("level/level.scene")).empty());
    // No fixture resets the hook here, so the failure is switched off by hand.
    hooks::SetFileReadsBeforeFailure(-1);
}

TEST(DiskSource, ExistsForFilesOnlyAndForgetsNothing) {
    testing::TempFolder folder;
    folder.Write("data/a.xml", "<a/>");
    DiskSource disk;
    EXPECT_TRUE(disk.Exists(folder.Wide("data/a.xml")));
    EXPECT_FALSE(disk.Exists(folder.Wide("data")));
    EXPECT_FALSE(disk.Exists(folder.Wide("data/b.xml")));
    EXPECT_FALSE(disk.Forget(folder.Wide("data/a.xml")));
    EXPECT_TRUE(disk.Exists(folder.Wide("data/a.xml")));
}

}  // namespace
}  // namespace torvane
