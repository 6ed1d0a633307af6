/*
 * Defines the base's virtual destructor, through which derived systems are destroyed.
 */
#include "engine/particles/particle_system_base.h"

namespace torvane {

ParticleSystemBase::~ParticleSystemBase() = default;

}  // namespace torvane
