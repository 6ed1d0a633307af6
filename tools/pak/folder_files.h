#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vendrask::pak {

struct FolderFile {
    std::string name;  // relative to the folder, "/" between components
    std::filesystem::path path;
};

// Every ordinary file under `folder`, sorted by name bytes so that an archive of
// the same folder comes out the same. Names must be printable ASCII, the only
// names that read back the same through the archive's byte-per-unit names.
bool CollectFolderFiles(const std::filesystem::path& folder, std::vector<FolderFile>* files,
                        std::string* error);

}  // namespace vendrask::pak
