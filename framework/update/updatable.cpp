/*
 * Adds an object to the update registry on construction and removes it on destruction, when a
 * registry exists.
 */
#include "framework/update/updatable.h"

#include "framework/update/update_registry.h"

namespace torvane {

Updatable::Updatable() {
    if (UpdateRegistry* registry = UpdateRegistry::Instance()) registry->Add(this);
}

Updatable::~Updatable() {
    if (UpdateRegistry* registry = UpdateRegistry::Instance()) registry->Remove(this);
}

}  // namespace torvane
