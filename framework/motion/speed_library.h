#pragma once

#include <memory>

#include "engine/core/wstring.h"
#include "framework/motion/prototype_library.h"
#include "framework/motion/speed_controller.h"

namespace torvane {

// The named speed controllers of the game's speed file; paths get clones.
// Published as the process-wide instance once its file has yielded bytes
// that parse.
class SpeedLibrary {
public:
    explicit SpeedLibrary(const WString& file_name);
    ~SpeedLibrary();
    SpeedLibrary(const SpeedLibrary&) = delete;
    SpeedLibrary& operator=(const SpeedLibrary&) = delete;

    static SpeedLibrary* Instance() { return instance_; }

    std::unique_ptr<SpeedController> Find(const WString& name) const { return entries_.Find(name); }
    const std::vector<WString>& GetNames() const { return entries_.GetNames(); }

private:
    static inline SpeedLibrary* instance_ = nullptr;

    PrototypeLibrary<SpeedController> entries_;
};

}  // namespace torvane
