/*
 * Helpers that let view tests name the cursor on show and fix the next random number.
 */
#include "tests/game/shell/view/view_fixture.h"

#include "engine/core/random.h"
#include "platform/os_resources.h"
#include "platform/os_test_hooks.h"

namespace vendrask::testing {

int ViewTest::ShownCursorKind() const {
    platform::Cursor* shown = platform::test_hooks::ClassCursorOf(application_.GetWindow());
    // Also -1 when the window's cursor is not the one the view manager holds.
    if (shown == nullptr || shown != views_.GetCursor()) return -1;
    switch (platform::test_hooks::CursorResourceOf(shown)) {
        case 0:
            return ViewManager::kCursorArrow;
        case platform::kResourceCursorNormal:
            return ViewManager::kCursorNormal;
        case platform::kResourceCursorHighlight:
            return ViewManager::kCursorHighlight;
        default:
            return -1;
    }
}

uint32_t SeedYielding(int32_t value) {
    for (uint32_t seed = 0;; ++seed) {
        torvane::SeedRandom(seed);
        if (torvane::Random() == value) {
            // The trial draw used up the value, so seeding again makes it the next one drawn.
            torvane::SeedRandom(seed);
            return seed;
        }
    }
}

}  // namespace vendrask::testing
