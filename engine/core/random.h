#pragma once

#include <cstdint>

namespace torvane {

// The program's one random generator. It yields 0 to RandomMax, the range that
// every random formula of the engine and the game is written for, whatever the
// C library's rand() would give. Without a seed it starts as if seeded with 1.
constexpr int32_t RandomMax = 32767;

void SeedRandom(uint32_t seed);
int32_t Random();

}  // namespace torvane
