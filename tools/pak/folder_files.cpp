/*
 * Walks a folder tree and pairs each regular file's archive name with its disk path. It gives up
 * at the first unacceptable name, and sorts at the end because directory iteration has no fixed
 * order.
 */
#include "tools/pak/folder_files.h"

#include <algorithm>
#include <system_error>

namespace vendrask::pak {
namespace {

bool PlainName(const std::string& name) {
    // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above
    // 0x7E).
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E && c != '\\'; });
}

}  // namespace

bool CollectFolderFiles(const std::filesystem::path& folder, std::vector<FolderFile>* files,
                        std::string* error) {
    namespace fs = std::filesystem;
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        *error = folder.string() + " is not a folder";
        return false;
    }
    files->clear();
    fs::recursive_directory_iterator it(folder, code), end;
    for (; !code && it != end; it.increment(code)) {
        if (!it->is_regular_file(code)) continue;
        std::string name = it->path().lexically_relative(folder).generic_string();
        if (!PlainName(name)) {
            *error = "file name \"" + name + "\" is not printable ASCII without backslashes";
            return false;
        }
        files->push_back({std::move(name), it->path()});
    }
    // A failed step ends the loop just as reaching the end does, so the error code has to tell
    // them apart.
    if (code) {
        *error = "cannot read folder " + folder.string() + ": " + code.message();
        return false;
    }
    std::sort(files->begin(), files->end(),
              [](const FolderFile& a, const FolderFile& b) { return a.name < b.name; });
    return true;
}

}  // namespace vendrask::pak
