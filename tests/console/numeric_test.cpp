/*
 * Pins the conversions from double to int16_t and the 16-bit sum at their edges: halves, both ends
 * of the range, infinity and NaN.
 */
#include "console/numeric.h"

#include <gtest/gtest.h>

#include <limits>

namespace trijet {
namespace {

TEST(Numeric, NearestHalvesAwayFromZeroFloorAndSaturation) {
    struct Case {
        double x;
        int16_t nearest;
        int16_t floor;
    };
    // -0.5 gives -1 in both columns: the nearest rule sends a half away from zero, and the floor
    // goes down. NaN has no nearest number and gives 0.
    const Case cases[] = {
        {2.5, 3, 2},          {-2.5, -3, -3},         {2.4999, 2, 2},          {-0.5, -1, -1},
        {0.0, 0, 0},          {32767.4, 32767, 32767}, {32767.5, 32767, 32767}, {1e9, 32767, 32767},
        {-32768.6, -32768, -32768}, {-1e9, -32768, -32768},
        {std::numeric_limits<double>::infinity(), 32767, 32767},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundToInt16(c.x), c.nearest) << c.x;
        EXPECT_EQ(floorToInt16(c.x), c.floor) << c.x;
    }
}

TEST(Numeric, CountersSaturateInsteadOfOverflowing) {
    EXPECT_EQ(addSat(32767, 1), 32767);
    EXPECT_EQ(addSat(-32768, -5), -32768);
    EXPECT_EQ(addSat(32000, 767), 32767);
    EXPECT_EQ(addSat(100, -101), -1);
}

}  // namespace
}  // namespace trijet
