#include "nav/position.h"

#include <gtest/gtest.h>

namespace trijet {
namespace {

TEST(Position, EastwardStepGrowsWithTheLatitude) {
    // At 52.3 degrees a metre east moves the longitude 1 / cos(52.3) = 1.6352 times as far as a
    // metre north moves the latitude: 100 m/s is 0.0009 x 1.6352 degrees a frame.
    FlightState s{};
    s.latitude = 52.3;
    s.longitude = 4.0;
    s.groundTrack = 90.0f;
    s.groundSpeed = 100.0f;
    integratePosition(s);
    EXPECT_NEAR(s.longitude - 4.0, 0.0014717, 2e-7);
    EXPECT_NEAR(s.latitude, 52.3, 1e-8);
    EXPECT_EQ(s.latitudeSingle, static_cast<float>(s.latitude));
    EXPECT_EQ(s.longitudeSingle, static_cast<float>(s.longitude));
}

TEST(Position, HalfTheAccelerationIsAdded) {
    struct Case {
        float track, speed, accelNorth, accelEast;
        double north, east;  // degrees moved
    };
    // At latitude 0 both steps are 9E-06 degrees a metre.
    const Case cases[] = {
        {0.0f, 50.0f, 2.0f, 0.0f, 0.000459, 0.0},
        {180.0f, 10.0f, 0.0f, -4.0f, -0.00009, -0.000018},
        {0.0f, 0.0f, -1.0f, 3.0f, -0.0000045, 0.0000135},
    };
    for (const Case& c : cases) {
        FlightState s{};
        s.groundTrack = c.track;
        s.groundSpeed = c.speed;
        s.accelNorth = c.accelNorth;
        s.accelEast = c.accelEast;
        integratePosition(s);
        EXPECT_NEAR(s.latitude, c.north, 1e-9) << c.track;
        EXPECT_NEAR(s.longitude, c.east, 1e-9) << c.track;
    }
}

// A step of 0.1 m/s is 9E-07 degrees, less than half the spacing of single-precision values
// near 52: only a double-precision sum keeps it.
TEST(Position, SlowStepsAccumulateInDoublePrecision) {
    FlightState s{};
    s.latitude = 52.3;
    s.longitude = 4.7;
    s.groundSpeed = 0.1f;
    for (int frame = 0; frame < 100; ++frame) integratePosition(s);
    EXPECT_NEAR(s.latitude - 52.3, 0.00009, 1e-10);
    EXPECT_NEAR(s.longitude, 4.7, 1e-12);
}

}  // namespace
}  // namespace trijet
