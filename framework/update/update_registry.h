#pragma once

#include "engine/core/fixed.h"
#include "engine/core/list.h"

namespace torvane {

class Updatable;

// The process-wide list of objects advanced once a frame, in registration
// order. It must outlive every updatable.
class UpdateRegistry {
public:
    UpdateRegistry();
    ~UpdateRegistry();
    UpdateRegistry(const UpdateRegistry&) = delete;
    UpdateRegistry& operator=(const UpdateRegistry&) = delete;

    static UpdateRegistry* Instance() { return instance_; }

    void Add(Updatable* object);
    // Removes every entry holding the object.
    void Remove(Updatable* object);
    void UpdateAll(Fixed dt);

    uint32_t Count() const { return objects_.Count(); }

private:
    static inline UpdateRegistry* instance_ = nullptr;

    List<Updatable*> objects_;
};

}  // namespace torvane
