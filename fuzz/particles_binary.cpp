// Particle descriptions in their binary forms. The first byte picks the form
// (even: the 128-byte record, odd: the 132-byte one); the rest, cut or padded
// with zeros to that size, is the record. The whole input is also read as is.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/shared_buffer.h"
#include "engine/particles/particle_system.h"

namespace {

torvane::SharedBuffer Bytes(const uint8_t* data, size_t size, size_t recordSize) {
    auto copy = std::make_unique<uint8_t[]>(recordSize);
    std::memset(copy.get(), 0, recordSize);
    std::memcpy(copy.get(), data, std::min(size, recordSize));
    torvane::SharedBuffer bytes;
    bytes.Reset(std::move(copy), static_cast<uint32_t>(recordSize));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) return 0;
    // The record is read, then simulated for a few frames: no description may
    // make the simulation overflow, divide by zero or grow without bound.
    torvane::ParticleSystem system(Bytes(data + 1, size - 1, (data[0] & 1) ? 132 : 128),
                                   torvane::FixedVector(), nullptr);
    for (int frame = 0; frame < 3; ++frame) system.Update(torvane::Fixed::FromRaw(3277));
    torvane::ParticleDescription description;
    torvane::ReadParticleDescription(Bytes(data, size, size), description);
    return 0;
}
