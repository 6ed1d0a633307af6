/*
 * Creates a uniquely named temporary folder, writes files below it and deletes the whole tree at
 * the end.
 */
#include "tests/support/temp_data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace test_support {

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vendrask-data-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern + "/";
}

TempDataFolder::~TempDataFolder() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TempDataFolder::Write(const std::string& name, const std::string& bytes) const {
    return Write(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::string TempDataFolder::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::path path = root_ + name;
    // A name such as "a/b.bin" gets its folder "a" first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

}  // namespace test_support
