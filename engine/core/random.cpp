#include "engine/core/random.h"

namespace torvane {

namespace {

// A linear congruential generator whose bits 16 to 30 are the result: the
// classic 15-bit C library generator, so seeded runs replay the same draws.
uint32_t state = 1;

}  // namespace

void SeedRandom(uint32_t seed) {
    state = seed;
}

int32_t Random() {
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

}  // namespace torvane
