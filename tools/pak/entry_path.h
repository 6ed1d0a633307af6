#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vendrask::pak {

// Entry names are outside input. A name is refused when it is empty, absolute
// (a leading separator or a drive letter), or holds an empty, "." or ".."
// component under either separator, so that it cannot name a place outside
// the target folder. False, with a reason, when refused.
bool CheckEntryName(std::string_view name, std::string* reason);

// Creates the folders leading to `name` under `root` and opens the file for
// writing. Refuses to pass through, or write over, a symbolic link, which could
// lead outside `root`. Returns the open descriptor, or -1 with a reason.
int CreateEntryFile(const std::filesystem::path& root, std::string_view name, std::string* reason);

}  // namespace vendrask::pak
