/*
 * Keeps plain pointers to objects that add and remove themselves, and passes the frame time to
 * each in turn; it owns none of them.
 */
#include "framework/update/update_registry.h"

#include "framework/update/updatable.h"

namespace torvane {

UpdateRegistry::UpdateRegistry() {
    instance_ = this;
}

UpdateRegistry::~UpdateRegistry() {
    if (instance_ == this) instance_ = nullptr;
}

void UpdateRegistry::Add(Updatable* object) {
    if (object) objects_.PushBack(object);
}

void UpdateRegistry::Remove(Updatable* object) {
    if (object) objects_.Remove(object);
}

void UpdateRegistry::UpdateAll(Fixed dt) {
    for (Updatable* object : objects_) object->Update(dt);
}

}  // namespace torvane
