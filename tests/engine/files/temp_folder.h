/*
 * Creates a uniquely named folder under the system's temporary directory and turns names relative
 * to it into the path, std::string or WString form a test needs.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/wstring.h"

namespace torvane::testing {

// A folder of its own for each test, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes over the six X's in place, so it needs a modifiable string; if it fails,
        // path_ stays empty and the check reports it.
        std::string pattern = (std::filesystem::temp_directory_path() / "vendrask_files_XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        EXPECT_FALSE(path_.empty());
    }
    ~TempFolder() {
        // The error_code form reports a failed removal without throwing a filesystem error, which
        // must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::string Path(std::string_view name) const { return (path_ / name).string(); }
    WString Wide(std::string_view name) const { return WString(Path(name).c_str()); }

    std::string Write(std::string_view name, std::string_view contents) const {
        std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(contents.data(), std::streamsize(contents.size()));
        return file.string();
    }

private:
    std::filesystem::path path_;
};

}  // namespace torvane::testing
