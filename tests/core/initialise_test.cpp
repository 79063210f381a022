/*
 * Checks the start state of a flight. initialiseFlight is run on a zeroed FlightState and a
 * generator, and its random results are compared with a twin generator or with their ranges. The
 * radio presets and the plain start values of initialiseConstants are checked without regard to
 * the draws.
 */
#include "core/initialise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trijet {
namespace {

TEST(InitialiseFlight, DrawsInTheWrittenOrder) {
    FlightState s{};
    s.runwayHeading = 241;
    s.departureChoice = 1;
    RandomGenerator g;
    g.seedRandom(23);
    // Copied after seeding and before the call, so the twin replays the same draws. Each
    // expectation below advances it, so their order is part of the test.
    RandomGenerator twin = g;
    initialiseFlight(s, g);

    EXPECT_EQ(s.heading, 241 + 3 - randomInt(twin, 4));
    EXPECT_EQ(s.surfaceWindSpeed, randomInt(twin, 9) + 5);
    EXPECT_EQ(s.windDirectionBase, randomInt(twin, 79) + 50);
    EXPECT_EQ(s.windDirection, s.windDirectionBase + 150);
    // Drawn in its own statement because C++ leaves the order of two calls within one product
    // open, and the sign comes before the size.
    int sign = randomInt(twin, 1) == 1 ? -1 : 1;
    EXPECT_EQ(s.windVeer, (randomInt(twin, 9) + 5) * sign);
    EXPECT_EQ(s.upperWindSpeed, randomInt(twin, 9) + 5);
    EXPECT_EQ(s.jetStreamSpeed, randomInt(twin, 14) + 30);
    EXPECT_EQ(g.state(), twin.state());  // and nothing else is drawn
}

TEST(InitialiseFlight, RangesPresetsAndHeadWindStart) {
    for (int seed = 0; seed < 60; ++seed) {
        for (int departure = 1; departure <= 6; ++departure) {
            FlightState s{};
            s.departureChoice = static_cast<int16_t>(departure);
            // Heading and departure must match: 241 with the wind base of 51 to 130 used for
            // departures 5 and 6 would give a tail wind.
            s.runwayHeading = departure <= 4 ? 241 : 77;
            RandomGenerator g;
            g.seedRandom(seed);
            initialiseFlight(s, g);

            EXPECT_LE(std::fabs(s.heading - s.runwayHeading), 2.0f);
            EXPECT_EQ(s.lastHeading, s.heading);
            EXPECT_EQ(s.stationBearing, static_cast<int>(std::lround(s.heading)));
            // The bounds fit draws of 1 to n + 1: randomInt(g, 9) + 5 gives 6 to 15.
            EXPECT_GE(s.surfaceWindSpeed, 6);
            EXPECT_LE(s.surfaceWindSpeed, 15);
            EXPECT_GE(s.windDirectionBase, 51);
            EXPECT_LE(s.windDirectionBase, 130);
            EXPECT_EQ(s.windDirection, s.windDirectionBase + (departure <= 4 ? 150 : 0));
            EXPECT_GE(std::abs(s.windVeer), 6);
            EXPECT_LE(std::abs(s.windVeer), 15);
            EXPECT_GE(s.jetStreamSpeed, 31);
            EXPECT_LE(s.jetStreamSpeed, 45);
            EXPECT_EQ(s.jetStreamDirection, 278);
            EXPECT_EQ(s.magneticVariation, 4.0f);

            // Standing still: the air moves past along the heading, a head wind.
            float v0 = s.surfaceWindSpeed * std::cos((s.heading - s.windDirection) * FlightState::degToRad);
            // At worst heading 75 meets wind 130, and 6 * cos(55 degrees) is still about 3.4.
            EXPECT_GT(v0, 0.0f);
            EXPECT_NEAR(std::hypot(s.velocityNorth, s.velocityEast), v0, 1e-4f);
            float along = std::atan2(s.velocityEast, s.velocityNorth) / FlightState::degToRad;
            // atan2 gives 241 degrees as -119; remainder turns the difference of -360 into 0.
            EXPECT_NEAR(std::remainder(along - s.heading, 360.0f), 0.0f, 1e-3f);
        }
    }
}

TEST(InitialiseFlight, RadioPresets) {
    FlightState s{};
    RandomGenerator g;
    initialiseFlight(s, g);
    EXPECT_EQ(s.vor1Station, "SPL:52.2847:4.75583:3.9");
    EXPECT_EQ(s.vor2Station, "LON:51.4867:-.46500:7.0");
    EXPECT_EQ(s.adfStation, "EHN:51.4756:5.59056");
    // Positions and variations as the record texts give them.
    EXPECT_EQ(s.vor1Lat, 52.2847f);
    EXPECT_EQ(s.vor1Lon, 4.75583f);
    EXPECT_EQ(s.vor1Variation, 3.9f);
    EXPECT_EQ(s.vor2Lat, 51.4867f);
    EXPECT_EQ(s.vor2Lon, -0.465f);
    EXPECT_EQ(s.vor2Variation, 7.0f);
    EXPECT_EQ(s.adfLat, 51.4756f);
    EXPECT_EQ(s.adfLon, 5.59056f);
}

TEST(InitialiseConstants, StartValuesOverAZeroedState) {
    FlightState s{};
    EXPECT_EQ(s.engine1Running, 0);
    EXPECT_EQ(s.framePhase, 0);
    EXPECT_TRUE(s.vor1Station.empty());
    initialiseConstants(s);
    EXPECT_EQ(s.n1Setting, 25);
    EXPECT_EQ(s.frameDelay, 1900);
    EXPECT_EQ(s.thrust, 1.0f);
    EXPECT_EQ(s.gearPosition, 12);
    EXPECT_EQ(s.ilsMarkerX, 126);
    EXPECT_EQ(s.engine1Running + s.engine2Running + s.engine3Running, 0);
}

}  // namespace
}  // namespace trijet
