#pragma once

#include "engine/core/fixed.h"

namespace torvane {

// What the scene's particle node drives: one update per frame, one render per
// drawn scene.
class ParticleSystemBase {
public:
    virtual ~ParticleSystemBase();
    virtual void Update(Fixed dt) = 0;
    virtual void Render() = 0;
};

}  // namespace torvane
