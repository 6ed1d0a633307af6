#pragma once

#include <memory>

#include "engine/core/wstring.h"
#include "framework/motion/path.h"
#include "framework/motion/prototype_library.h"

namespace torvane {

// The named motion paths of the game's path file; level objects get clones.
// Published as the process-wide instance once its file has yielded bytes
// that parse. Entries with a "Speed" need the speed library.
class PathLibrary {
public:
    explicit PathLibrary(const WString& file_name);
    ~PathLibrary();
    PathLibrary(const PathLibrary&) = delete;
    PathLibrary& operator=(const PathLibrary&) = delete;

    static PathLibrary* Instance() { return instance_; }

    std::unique_ptr<Path> Find(const WString& name) const { return entries_.Find(name); }
    const std::vector<WString>& GetNames() const { return entries_.GetNames(); }

private:
    static inline PathLibrary* instance_ = nullptr;

    PrototypeLibrary<Path> entries_;
};

}  // namespace torvane
