/*
 * Checks a seeded pseudo-random generator for its exact sequence, repeatability and range. Its
 * state is shared by the whole program, so each test seeds it before drawing and depends on no
 * other.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace torvane {
namespace {

std::vector<int32_t> Draw(int count) {
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(Random());
    return values;
}

// The sequence of the 15-bit C library generator that the data was tuned with.
TEST(Random, SeedOneGivesTheClassicSequence) {
    SeedRandom(1);
    EXPECT_EQ(Draw(5), (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));
}

TEST(Random, ReseedingReplaysTheSequence) {
    SeedRandom(1766300000u);
    std::vector<int32_t> first = Draw(20);
    SeedRandom(1766300000u);
    EXPECT_EQ(first, Draw(20));
}

TEST(Random, StaysWithinFifteenBitsAndCoversBothEnds) {
    SeedRandom(12345);
    int32_t lowest = RandomMax, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        int32_t v = Random();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, RandomMax);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // With 15-bit draws, a band of 16 values is expected about 98 times in 200000, and the fixed
    // seed makes the outcome the same on each run.
    EXPECT_LT(lowest, 16);
    EXPECT_GT(highest, RandomMax - 16);
}

}  // namespace
}  // namespace torvane
