#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A fresh folder under the system's temporary folder, removed with what it
// holds when the object goes; tests write data files into it and root a
// loader at Root().
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The folder's path with a trailing slash.
    const std::string& Root() const { return root_; }
    // Writes a file (its folders made as needed) and returns its full path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::string root_;
};

}  // namespace test_support
