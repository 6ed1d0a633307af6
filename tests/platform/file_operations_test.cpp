#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os_file.h"
#include "platform/os_text.h"

namespace {

// Cut at the zero, the path would name an existing file; it must name none.
TEST(FileOperations, PathsWithAZeroUnitNameNoFile) {
    std::string root = ::testing::TempDir() + "zero-unit-" + std::to_string(getpid());
    std::filesystem::create_directories(root);
    std::ofstream(root + "/file") << "contents";
    std::u16string path = platform::Utf8ToUtf16(root + "/file") + u'\0' + u"other";
    EXPECT_EQ(platform::OpenFile(path, platform::FileAccess::kRead, platform::FileDisposition::kOpenExisting),
              platform::kInvalidFile);
    EXPECT_EQ(platform::GetFileAttributes(path), platform::kInvalidFileAttributes);
    std::filesystem::remove_all(root);
}

}  // namespace
