// Particle descriptions in their binary forms. The first byte picks the form
// (even: the 128-byte record, odd: the 132-byte one); the rest, cut or padded
// with zeros to that size, is the record. Any other size is also tried as is.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/shared_buffer.h"
#include "engine/particles/particle_description.h"

namespace {

void Read(const uint8_t* data, size_t size, size_t recordSize) {
    auto copy = std::make_unique<uint8_t[]>(recordSize);
    std::memset(copy.get(), 0, recordSize);
    std::memcpy(copy.get(), data, std::min(size, recordSize));
    torvane::SharedBuffer bytes;
    bytes.Reset(std::move(copy), static_cast<uint32_t>(recordSize));
    torvane::ParticleDescription description;
    torvane::ReadParticleDescription(bytes, description);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) return 0;
    Read(data + 1, size - 1, (data[0] & 1) ? 132 : 128);
    Read(data, size, size);
    return 0;
}
