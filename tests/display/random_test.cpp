/*
 * Checks the 24-bit random generator: how a seed enters its state, and that its draws run through
 * every state before repeating.
 */
#include "display/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace trijet {
namespace {

TEST(RandomGenerator, SeedingReplacesTheUpperSixteenBitsOnly) {
    RandomGenerator g;
    g.setState(0xABCDEF);
    g.seedRandom(37);
    // 37 << 8 is 0x2500, so the state becomes 0x0025EF: ABCD is replaced and EF stays.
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
    // No state repeated in 2^24 draws, so all were visited and the cycle closes here.
    EXPECT_EQ(g.state(), start);
}

}  // namespace
}  // namespace trijet
