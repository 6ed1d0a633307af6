// Particle descriptions in their XML form, read through the strict parse.
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/shared_buffer.h"
#include "engine/particles/particle_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5 || size > (1u << 20) || std::memcmp(data, "<?xml", 5) != 0) return 0;
    auto copy = std::make_unique<uint8_t[]>(size);
    std::memcpy(copy.get(), data, size);
    torvane::SharedBuffer bytes;
    bytes.Reset(std::move(copy), static_cast<uint32_t>(size));
    // Read, then a few frames of the simulation with what was read: no
    // description may make it overflow, divide by zero or grow without bound.
    torvane::ParticleSystem system(bytes, torvane::FixedVector(), nullptr);
    for (int frame = 0; frame < 3; ++frame) system.Update(torvane::Fixed::FromRaw(3277));
    return 0;
}
