/*
 * Checks how UTF-16 paths are turned into native ones and then used to open files and read
 * attributes. Each test builds a small tree in its own temporary folder and asks for names that
 * differ from the disk in case or separators. The fixture converts names to UTF-16 for the calls
 * and to native strings for the expected results.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace file = platform::file;

class FileSystem : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, and the root is taken
        // from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "file_system_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    void Touch(const std::string& name, const std::string& contents = "x") {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << contents;
    }
    // Widens byte by byte, which is correct only for ASCII, the path of the temporary folder
    // included.
    std::u16string Wide(const std::string& name) const {
        std::string path = (root_ / name).string();
        return std::u16string(path.begin(), path.end());
    }
    std::string Native(const std::string& name) const { return (root_ / name).string(); }

    fs::path root_;
};

TEST_F(FileSystem, NativePathMatchesComponentsIgnoringCaseOnlyWhenTheExactPathIsMissing) {
    Touch("Data/Level/Level.Scene");
    Touch("data2/a.txt");
    // Two names that differ only in case need a case-sensitive file system.
    Touch("data2/A.txt");
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"Data/Level/Level.Scene", "Data/Level/Level.Scene"},
        {"data/level/level.scene", "Data/Level/Level.Scene"},
        {"DATA\\LEVEL\\LEVEL.SCENE", "Data/Level/Level.Scene"},
        {"data2/a.txt", "data2/a.txt"},          // the exact name wins over another case
        {"DATA2/a.TXT", "data2/A.txt"},          // of several matches, the smallest in byte order
        {"data/missing/x.scene", "Data/missing/x.scene"},  // the rest stays as written
    };
    // For DATA2/a.TXT no exact name exists and both files match. 'A' is 0x41 and 'a' is 0x61, so
    // A.txt is chosen.
    for (const Case& c : cases) {
        std::string asked = Native(c.asked);
        EXPECT_EQ(file::NativePath(std::u16string(asked.begin(), asked.end())), Native(c.found)) << c.asked;
    }
}

// A surrogate pair becomes one four-byte sequence. A lone surrogate has no UTF-8 form and comes
// out as U+FFFD, bytes EF BF BD.
TEST_F(FileSystem, NativePathEncodesUnitsAsUtf8) {
    EXPECT_EQ(file::NativePath(u"caf\u00e9/\u20ac"), "caf\xC3\xA9/\xE2\x82\xAC");
    EXPECT_EQ(file::NativePath(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(file::NativePath(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST_F(FileSystem, AttributesTellFoldersFromFiles) {
    Touch("folder/file");
    EXPECT_EQ(file::Attributes(Wide("folder")), file::kAttributeDirectory);
    EXPECT_EQ(file::Attributes(Wide("folder/file")), file::kAttributeNormal);
    EXPECT_EQ(file::Attributes(Wide("missing")), file::kInvalidAttributes);
    EXPECT_EQ(file::Attributes(std::u16string(u"")), file::kInvalidAttributes);
}

TEST_F(FileSystem, OpenRefusesFoldersZeroUnitsAndFollowsTheDisposition) {
    Touch("folder/file");
    EXPECT_EQ(file::Open(Wide("folder"), file::Access::kRead, file::Disposition::kOpenExisting), file::kInvalidHandle);
    // The zero is appended as a single unit, because a literal with a zero inside would be cut
    // there on conversion.
    std::u16string with_zero = Wide("folder/file");
    with_zero += u'\0';
    with_zero += u"other";  // cut at the zero, the path would name "folder/file"
    EXPECT_EQ(file::Open(with_zero, file::Access::kRead, file::Disposition::kOpenExisting), file::kInvalidHandle);

    // kCreateNew fails on a file that exists and kOpenExisting on one that does not. The order
    // matters: "new" must still be missing for the second check, before kOpenAlways creates it.
    EXPECT_EQ(file::Open(Wide("folder/file"), file::Access::kWrite, file::Disposition::kCreateNew), file::kInvalidHandle);
    EXPECT_EQ(file::Open(Wide("new"), file::Access::kRead, file::Disposition::kOpenExisting), file::kInvalidHandle);
    file::Handle created = file::Open(Wide("new"), file::Access::kWrite, file::Disposition::kOpenAlways);
    ASSERT_NE(created, file::kInvalidHandle);
    EXPECT_TRUE(file::Close(created));
    EXPECT_TRUE(fs::exists(root_ / "new"));
}

}  // namespace
