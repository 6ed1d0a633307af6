#pragma once

// What the fuzz targets that need a data folder share: a fresh temporary folder
// and whole-file writes into it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz_support {

// A new folder under the temporary folder, with a trailing separator.
inline std::string MakeTempFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern + "/";
}

inline void Write(const std::string& root, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(root + name).parent_path());
    std::ofstream out(root + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz_support
