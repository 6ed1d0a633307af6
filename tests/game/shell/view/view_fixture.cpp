#include "tests/game/shell/view/view_fixture.h"

#include "engine/core/random.h"

namespace vendrask::testing {

uint32_t SeedYielding(int32_t value) {
    for (uint32_t seed = 0;; ++seed) {
        torvane::SeedRandom(seed);
        if (torvane::Random() == value) {
            torvane::SeedRandom(seed);
            return seed;
        }
    }
}

}  // namespace vendrask::testing
