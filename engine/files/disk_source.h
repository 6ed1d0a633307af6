#pragma once

#include "engine/files/file_source.h"

namespace torvane {

// Files on disk; a name is a path.
class DiskSource : public FileSource {
public:
    bool Exists(const WString& name) override;
    SharedBuffer Read(const WString& name) override;
    // Holds nothing, so there is never anything to forget.
    bool Forget(const WString& name) override;
};

}  // namespace torvane
