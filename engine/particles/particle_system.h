#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/fixed_vector.h"
#include "engine/core/list.h"
#include "engine/core/shared_buffer.h"
#include "engine/core/shared_ptr.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_description.h"
#include "engine/particles/particle_system_base.h"

namespace torvane {

class SpriteStrip;

// One emitter and its living particles. Emits at a steady rate while its
// lifetime lasts (or for ever), moves every particle under gravity and radial
// and tangential acceleration, fades, spins, scales and animates it, and draws
// each as one frame of the sprite strip.
class ParticleSystem : public ParticleSystemBase {
public:
    using ParticleList = List<SharedPtr<Particle>>;

    // A bound on living particles, so that a description asking for any rate
    // and lifetime cannot make a system grow without limit; particles owed
    // beyond it are dropped.
    static constexpr uint32_t MaxParticles = 10000;

    // The strip is lent by the particle node and may be null.
    ParticleSystem(const SharedBuffer& description, const FixedVector& position, SpriteStrip* strip);
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    void Load(const SharedBuffer& bytes);
    void SetAnimation(uint32_t frameCount, Fixed frameSpeedBase, int32_t frameSpread, Fixed frameSpeedSpread);

    void Update(Fixed dt) override;
    void Render() override;

    void SetPosition(const FixedVector& position) { position_ = position; }
    const FixedVector& GetPosition() const { return position_; }
    const ParticleDescription& GetDescription() const { return description_; }
    const ParticleList& GetParticles() const { return particles_; }
    uint32_t GetParticleCount() const;

private:
    void Emit(Fixed dt);
    void Initialise(Particle& particle);
    void Advance(Particle& particle, Fixed dt);

    ParticleList particles_;
    ParticleDescription description_;
    Fixed accumulator_;  // the fractional particles owed
    SpriteStrip* strip_;
    FixedVector position_;
};

}  // namespace torvane
