/*
 * Gives each test its own temporary folder with a loader rooted there, and converts text between
 * UTF-8 and the engine's strings. Names are joined straight onto the root, which is why it ends in
 * a slash.
 */
#include "tests/game/shell/shell_data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os_text.h"
#include "tools/pak/pak_writer.h"

namespace vendrask::testing {

ShellDataFolder::ShellDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vendrask-shell-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern + "/";
    loader_ = std::make_unique<torvane::Loader>(Wide(root_));
}

ShellDataFolder::~ShellDataFolder() {
    // The loader goes first, before the folder it is rooted at is deleted.
    loader_.reset();
    // With an error code, remove_all reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void ShellDataFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(root_ + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ShellDataFolder::Read(const std::string& name) const {
    std::ifstream in(Root() + name, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ShellDataFolder::MountPak(const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& entries) {
    pak::PakWriter writer;
    for (const auto& [entry, contents] : entries) writer.Add(entry, std::string_view(contents));
    std::string error;
    ASSERT_TRUE(writer.Write(Root() + name, false, &error)) << error;
    ASSERT_TRUE(loader_->OpenPack(Wide(name)));
}

torvane::WString Wide(const std::string& utf8) {
    const std::u16string units = platform::Utf8ToUtf16(utf8);
    torvane::WString text;
    text.Assign(units.data(), static_cast<uint32_t>(units.size()));
    return text;
}

std::string Narrow(const torvane::WString& text) {
    return platform::Utf16ToUtf8(std::u16string_view(text.data(), text.size()));
}

// "a\nb" becomes "a\r\nb". Text that already has "\r\n" would gain a second "\r".
std::string Crlf(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

}  // namespace vendrask::testing
