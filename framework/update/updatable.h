#pragma once

#include "engine/core/fixed.h"

namespace torvane {

// An object advanced once a frame by the update registry, registered for
// exactly its lifetime.
class Updatable {
public:
    Updatable();
    virtual ~Updatable();
    Updatable(const Updatable&) = delete;
    Updatable& operator=(const Updatable&) = delete;

    // dt in seconds.
    virtual void Update(Fixed dt) = 0;
};

}  // namespace torvane
