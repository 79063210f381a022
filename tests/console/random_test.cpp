/*
 * Checks how a seed enters the generator's 24-bit state, that the draws run through each state
 * once before repeating, and that whole numbers made from them are evenly spread.
 */
#include "console/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace trijet {
namespace {

TEST(RandomGenerator, SeedingReplacesTheUpperSixteenBitsOnly) {
    RandomGenerator g;
    g.setState(0xABCDEF);
    g.seedRandom(37);
    // The low byte 0xEF survives the seed: 37 * 256 + 239 = 9711.
    EXPECT_EQ(g.state(), (37u << 8) | 0xEFu);
}

TEST(RandomGenerator, SeedingTwiceWithADrawBetweenDoesNotRepeat) {
    RandomGenerator g;
    g.seedRandom(12);
    float first = g.randomUniform();
    g.seedRandom(12);
    float second = g.randomUniform();
    EXPECT_NE(first, second);

    RandomGenerator h;  // the same start and seed give the same draw
    h.seedRandom(12);
    EXPECT_EQ(h.randomUniform(), first);
}

TEST(RandomGenerator, FullPeriodWithinTheUnitInterval) {
    RandomGenerator g;
    const uint32_t start = g.state();
    std::vector<bool> seen(1u << 24, false);
    for (uint32_t i = 0; i < (1u << 24); ++i) {
        float r = g.randomUniform();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ASSERT_FALSE(seen[g.state()]) << "state repeated after " << i << " draws";
        seen[g.state()] = true;
    }
    // 2^24 draws without a repeat have used up the 24-bit states, so the last draw must land on
    // the start.
    EXPECT_EQ(g.state(), start);
}

TEST(RandomInt, RangeAndEveryValueEquallyLikely) {
    RandomGenerator g;
    // The range is 1 to n + 1, so 0 leaves just the 1.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(randomInt(g, 0), 1);
    int counts[6] = {};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        int v = randomInt(g, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        ++counts[v];
    }
    for (int v = 1; v <= 5; ++v) EXPECT_NEAR(counts[v], draws / 5, draws / 50) << v;
}

}  // namespace
}  // namespace trijet
