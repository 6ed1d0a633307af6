#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os_file.h"

namespace {

namespace fs = std::filesystem;

class FileOperations : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "file_operations_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    void Touch(const std::string& name, const std::string& contents) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << contents;
    }
    std::u16string Wide(const std::string& name) const {
        std::string path = (root_ / name).string();
        return std::u16string(path.begin(), path.end());
    }
    std::string ReadAll(const std::u16string& path) {
        platform::FileHandle file =
            platform::OpenFile(path, platform::FileAccess::kRead, platform::FileDisposition::kOpenExisting);
        if (file == platform::kInvalidFile) return "<not opened>";
        char buffer[64];
        uint32_t done = 0;
        platform::ReadFile(file, buffer, sizeof buffer, &done);
        platform::CloseFile(file);
        return std::string(buffer, done);
    }

    fs::path root_;
};

TEST_F(FileOperations, OpensWhatTheDataNamesInAnyCaseAndWithEitherSeparator) {
    Touch("Data/Level/Level.Scene", "scene");
    EXPECT_EQ(ReadAll(Wide("Data/Level/Level.Scene")), "scene");
    EXPECT_EQ(ReadAll(Wide("data/level/level.scene")), "scene");
    EXPECT_EQ(ReadAll(Wide("DATA\\LEVEL\\LEVEL.SCENE")), "scene");
    EXPECT_EQ(ReadAll(Wide("data/level/other.scene")), "<not opened>");
}

TEST_F(FileOperations, RefusesFoldersAndPathsWithAZeroUnit) {
    Touch("folder/file", "contents");
    EXPECT_EQ(ReadAll(Wide("folder")), "<not opened>");
    std::u16string with_zero =
        Wide("folder/file") + u'\0' + u"other";  // cut there, it would name folder/file
    EXPECT_EQ(ReadAll(with_zero), "<not opened>");
    EXPECT_EQ(platform::GetFileAttributes(with_zero), platform::kInvalidFileAttributes);
    EXPECT_EQ(platform::GetFileAttributes(Wide("folder")), platform::kFileAttributeDirectory);
}

}  // namespace
