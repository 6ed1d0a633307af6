// Particle descriptions in their XML form, read through the strict parse.
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/shared_buffer.h"
#include "engine/particles/particle_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5 || size > (1u << 20) || std::memcmp(data, "<?xml", 5) != 0) return 0;
    auto copy = std::make_unique<uint8_t[]>(size);
    std::memcpy(copy.get(), data, size);
    torvane::SharedBuffer bytes;
    bytes.Reset(std::move(copy), static_cast<uint32_t>(size));
    torvane::ParticleDescription description;
    torvane::ReadParticleDescription(bytes, description);
    return 0;
}
