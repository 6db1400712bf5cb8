/*
 * Checks that a RandomStream draws apart from the shared Random sequence, stays within its bounds
 * and repeats itself for the same seed.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

std::vector<float> shared(int count) {
    std::vector<float> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(Random::range(0.0f, 1.0f));
    return draws;
}

} // namespace

TEST(Random, AStreamOfItsOwnLeavesTheSharedSequenceAsTheSeedMadeIt) {
    Random::seed(21);
    const std::vector<float> alone = shared(8);
    Random::seed(21);
    RandomStream own(5);
    std::vector<float> between;
    // Sixteen draws of its own fall between the eight shared ones; if both used one state, the
    // second shared value would already differ.
    for (int i = 0; i < 8; ++i) {
        own.range(0, 150);
        own.range(-0.5f, 0.5f);
        between.push_back(Random::range(0.0f, 1.0f));
    }
    EXPECT_EQ(between, alone);

    // The last case has equal ends, so its draws must be exactly 2.
    struct Case {
        float min, max;
    } cases[] = {{0.0f, 0.6f}, {-0.03f, 0.03f}, {2.0f, 2.0f}};
    for (const Case& c : cases) {
        for (int i = 0; i < 500; ++i) {
            float v = own.range(c.min, c.max);
            EXPECT_GE(v, c.min);
            EXPECT_LE(v, c.max);
        }
    }
    RandomStream a(9), b(9);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.range(1, 12), b.range(1, 12)) << "the same seed, the same draws";
    EXPECT_EQ(a.range(3, 3), 3) << "an empty range gives its minimum";
}
