/*
 * Looks up a step's per-point settings with a fallback for short or empty lists, and turns screen
 * pixels into level coordinates.
 */
#include "game/play/enemies/boss_step.h"

namespace vendrask {

namespace {

template <class T>
T Entry(const std::vector<T>& entries, size_t index, T none) {
    if (entries.empty()) return none;
    return index < entries.size() ? entries[index] : entries.back();
}

}  // namespace

bool BossStep::GetFire(size_t index) const {
    return Entry<bool>(fire, index, false);
}

bool BossStep::GetRandom(size_t index) const {
    return Entry<bool>(random, index, false);
}

torvane::FixedVector BossStep::GetPoint(size_t index) const {
    return Entry<torvane::FixedVector>(points, index, {});
}

torvane::FixedVector ScreenToLevel(torvane::Fixed x, torvane::Fixed y, int32_t screen_width,
                                   int32_t screen_height) {
    // On a 641 by 480 screen, pixel (100, 40) becomes (-220, 200), as 641 / 2 gives 320.
    return {x - torvane::Fixed(screen_width / 2), torvane::Fixed(screen_height / 2) - y};
}

}  // namespace vendrask
