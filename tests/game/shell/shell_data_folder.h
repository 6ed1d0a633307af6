#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/wstring.h"
#include "framework/loader/loader.h"

namespace vendrask::testing {

// A temporary data folder with a loader rooted at it, as the game has one
// when its data singletons are built.
class ShellDataFolder {
public:
    ShellDataFolder();
    ~ShellDataFolder();

    ShellDataFolder(const ShellDataFolder&) = delete;
    ShellDataFolder& operator=(const ShellDataFolder&) = delete;

    // With a trailing slash.
    const std::string& Root() const { return root_; }
    void Write(const std::string& name, const std::string& bytes) const;
    // The file's bytes; "<missing>" when there is none.
    std::string Read(const std::string& name) const;
    // Writes an archive of (name, contents) entries and mounts it.
    void MountPak(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries);

private:
    std::string root_;
    std::unique_ptr<torvane::Loader> loader_;
};

// UTF-8 text as a string of the engine, and back.
torvane::WString Wide(const std::string& utf8);
std::string Narrow(const torvane::WString& text);

// Text with "\n" as the files' CR LF.
std::string Crlf(const std::string& text);

}  // namespace vendrask::testing
