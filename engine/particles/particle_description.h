#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/shared_buffer.h"

namespace torvane {

// A value that runs from a start to an end over a particle's life, each end
// drawn as base plus or minus spread.
struct ParticleRange {
    Fixed startBase, endBase, startSpread, endSpread;
    friend bool operator==(const ParticleRange&, const ParticleRange&) = default;
};

struct ParticleAnimation {
    uint32_t frameCount = 1;
    int32_t frameSpread = 0;
    Fixed speedBase, speedSpread;  // frames per second
    friend bool operator==(const ParticleAnimation&, const ParticleAnimation&) = default;
};

// Every parameter that a particle description sets, with the values a system
// has before its description is read. Angles in radians, times in seconds,
// speeds in pixels per second. The counters and lifetimes start at zero so that
// a system whose description never loads emits nothing.
struct ParticleDescription {
    int32_t emission = 0;  // particles per second
    Fixed lifetime;        // the emitter's remaining time
    bool endless = false;
    Fixed particleLifetimeBase, particleLifetimeSpread;
    Fixed areaSpreadX, areaSpreadY;
    Fixed directionBase;
    Fixed directionSpread = Fixed::FromRaw(205887);  // pi
    Fixed speedBase, speedSpread;
    Fixed gravityX, gravityY;
    Fixed radialBase, radialSpread;
    Fixed tangentialBase, tangentialSpread;
    ParticleRange alpha{Fixed(1), Fixed(1), Fixed(), Fixed()};
    ParticleRange spin;
    ParticleRange size{Fixed(1), Fixed(1), Fixed(), Fixed()};
    ParticleAnimation animation;

    friend bool operator==(const ParticleDescription&, const ParticleDescription&) = default;

    // Sets lifetime and, from it, endless: a lifetime of -1 never runs out.
    void SetLifetime(Fixed value);
};

// What a description asks of the animation. The system applies it through
// ParticleSystem::SetAnimation, since the frame count also lives in the sprite
// strip: either the values read, or the strip's own frame count with no motion.
enum class AnimationUpdate { None, FromDescription, StripFrames };

class XmlElement;

// Reads description bytes in whichever of the three forms they are: XML, a
// record of exactly 128 bytes, or a record of 132 bytes or more. Bytes that
// cannot be read change nothing.
AnimationUpdate ReadParticleDescription(const SharedBuffer& bytes, ParticleDescription& description);

// The first child element, in document order, named exactly name.
const XmlElement* FindChildElement(const XmlElement* element, const char16_t* name);

}  // namespace torvane
