/*
 * Checks the compass arithmetic with tables of cases: the direction of a north and east vector,
 * the heading in whole degrees, and the folding of a direction into 0 to 359.
 */
#include "core/compass.h"

#include <gtest/gtest.h>

#include <utility>

namespace trijet {
namespace {

TEST(Compass, DirectionInEveryQuadrant) {
    struct Case {
        float north;
        float east;
        float expected;
    };
    // Clockwise from north: 10 north and 0.1 west is 360 - atan(0.01) = 359.427.
    const Case cases[] = {
        {10.0f, 0.0f, 0.0f},     {-10.0f, 0.0f, 180.0f},  {10.0f, 10.0f, 45.0f},
        {-10.0f, 10.0f, 135.0f}, {-10.0f, -10.0f, 225.0f}, {10.0f, -10.0f, 315.0f},
        {0.0001f, 10.0f, 90.0f}, {0.0001f, -10.0f, 270.0f}, {10.0f, -0.1f, 359.427f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(directionOf(c.north, c.east), c.expected, 1e-3f) << c.north << ", " << c.east;
    }
}

TEST(Compass, DisplayedHeadingRoundsUpAndWraps) {
    struct Case {
        float heading;
        float variation;
        int16_t expected;
    };
    // Half a degree is added before rounding: 99.2 + 4 + 0.5 = 103.7 shows 104.
    const Case cases[] = {
        {359.6f, 0.0f, 0}, {100.0f, 0.0f, 101}, {99.2f, 4.0f, 104}, {0.0f, 0.0f, 1},
        {355.4f, 4.0f, 0}, {356.0f, 4.0f, 1},   {358.9f, 0.0f, 359}, {241.0f, 4.0f, 246},
    };
    for (const Case& c : cases) EXPECT_EQ(displayedHeading(c.heading, c.variation), c.expected) << c.heading;
}

TEST(Compass, IntoCompassRangeTakesOffOrAddsOneTurn) {
    // One turn is enough only from -360 to 719, the two ends of this table.
    const std::pair<int16_t, int16_t> cases[] = {{-360, 0}, {-1, 359}, {0, 0}, {359, 359}, {360, 0}, {719, 359}};
    for (auto [direction, expected] : cases) EXPECT_EQ(intoCompassRange(direction), expected) << direction;
}

}  // namespace
}  // namespace trijet
