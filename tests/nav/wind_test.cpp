#include "nav/wind.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/initialise.h"
#include "cycle/frame.h"
#include "nav/runways.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

// England at longitude 0: windDirection 100, upperWindDirection 100 + 4 x 10 = 140.
FlightState weather() {
    FlightState s{};
    s.surfaceWindSpeed = 10;
    s.upperWindSpeed = 12;
    s.jetStreamSpeed = 40;
    s.jetStreamDirection = 278;
    s.windDirectionBase = 100;
    s.windVeer = 10;
    s.windSpeedNow = 99.0f;  // what the last update left, to see which bands keep it
    s.windDirectionNow = 99;
    return s;
}

TEST(WindAloft, SurfaceDirectionTurnsBetweenOneAndThreeDegreesEast) {
    struct Case {
        float longitude;
        int16_t direction;
    };
    const Case cases[] = {{-0.5f, 100}, {1.0f, 100}, {1.5f, 138}, {2.0f, 175}, {2.9f, 243}, {3.0f, 250}, {5.8f, 250}};
    for (const Case& c : cases) {
        FlightState s = weather();
        s.longitudeSingle = c.longitude;
        updateWindAloft(s);
        EXPECT_EQ(s.windDirection, c.direction) << c.longitude;
        EXPECT_EQ(s.windDirectionNow, c.direction) << "on the ground, no veer yet";
        EXPECT_EQ(s.upperWindDirection, c.direction + 40) << c.longitude;
    }
}

TEST(WindAloft, LayersByHeight) {
    struct Case {
        float height;
        float speed;
        int16_t direction;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 100},
        {1000.0f, 11.0f, 120},
        {1999.9f, 11.9999f, 140},  // still the veering surface layer: 10 + 2 x 0.99995
        {2000.0f, 12.0f, 140},
        {8999.0f, 12.0f, 140},
        {9000.0f, 12.0f, 140},
        {9250.0f, 22.0f, 209},  // half way: 12 + 40 x 0.25, 140 + 138 x 0.5
        {9500.0f, 52.0f, 278},
        {10999.0f, 52.0f, 278},
        {11000.0f, 99.0f, 99},  // exactly 11000 changes nothing
        {11250.0f, 13.0f, 99},  // 52 x 0.25; the direction stays
        {11499.0f, 0.000208f, 99},
        {11500.0f, 99.0f, 99},
        {12500.0f, 99.0f, 99},
    };
    for (const Case& c : cases) {
        FlightState s = weather();
        s.altitudeM = c.height;
        updateWindAloft(s);
        EXPECT_NEAR(s.windSpeedNow, c.speed, c.speed * 1e-5f) << c.height;
        EXPECT_EQ(s.windDirectionNow, c.direction) << c.height;
    }
}

TEST(WindAloft, BackingVeerOverEnglandIsBroughtIntoTheCompass) {
    struct Case {
        float height;
        int16_t direction;
    };
    // Base 51, veer -15: the upper layer blows from -9, shown as 351; the jet-stream band
    // interpolates from -9 itself, 287 degrees towards 278.
    const Case cases[] = {{0.0f, 51}, {1000.0f, 21}, {1800.0f, 357}, {5000.0f, 351}, {9250.0f, 135}};
    for (const Case& c : cases) {
        FlightState s = weather();
        s.windDirectionBase = 51;
        s.windVeer = -15;
        s.altitudeM = c.height;
        updateWindAloft(s);
        EXPECT_EQ(s.upperWindDirection, -9);
        EXPECT_EQ(s.windDirectionNow, c.direction) << c.height;
    }
}

TEST(WindAloft, MagneticVariationByLongitude) {
    struct Case {
        float longitude;
        float variation;
    };
    const Case cases[] = {{13.0f, 0.0f}, {14.0f, 0.0f}, {5.0f, 4.0f}, {0.0f, 6.5f}, {-3.0f, 8.0f}, {-4.0f, 8.0f}};
    for (const Case& c : cases) {
        FlightState s = weather();
        s.magneticVariation = 4.0f;
        s.longitudeSingle = c.longitude;
        updateWindAloft(s);
        EXPECT_EQ(s.magneticVariation, c.variation) << c.longitude;
    }
}

// The aircraft with an air-relative speed v along `heading`, in the wind of this update.
FlightState moving(float heading, float v, float windFrom, float windSpeed, float altitude) {
    FlightState s{};
    s.heading = heading;
    s.horizontalSpeed = v;
    s.horizontalSpeedSquared = v * v;
    s.windDirectionNow = static_cast<int16_t>(windFrom);
    s.windSpeedNow = windSpeed;
    s.altitudeM = altitude;
    s.magneticVariation = 4.0f;
    return s;
}

TEST(WindTriangle, OnTheGroundTheTailWindAddsAndSlowSpeedsStop) {
    struct Case {
        float heading, v, windFrom, windSpeed;
        float groundSpeed;
    };
    const Case cases[] = {
        {240.0f, 10.0f, 240.0f, 10.0f, 0.0f},  // standing into the wind drawn at flight start
        {90.0f, 20.0f, 270.0f, 5.0f, 25.0f},   // tail wind
        {90.0f, 20.0f, 0.0f, 8.0f, 20.0f},     // cross wind: no drift on the ground
        {90.0f, 0.19f, 0.0f, 0.0f, 0.0f},
        {90.0f, 0.2f, 0.0f, 0.0f, 0.2f},
        {90.0f, 3.0f, 90.0f, 10.0f, 0.0f},  // a head wind stronger than the speed
    };
    for (const Case& c : cases) {
        FlightState s = moving(c.heading, c.v, c.windFrom, c.windSpeed, 0.0f);
        computeWindTriangle(s);
        EXPECT_NEAR(s.groundSpeed, c.groundSpeed, 1e-4f) << c.heading << " " << c.v;
        EXPECT_EQ(s.groundTrack, c.heading);
    }
}

TEST(WindTriangle, InTheAirTheWindDriftsTheTrack) {
    struct Case {
        float heading, v, windFrom, windSpeed;
        float groundSpeed, track;
    };
    const Case cases[] = {
        {0.0f, 100.0f, 270.0f, 10.0f, 100.499f, 5.711f},    // from the left: drift to the right
        {0.0f, 100.0f, 90.0f, 10.0f, 100.499f, 354.289f},   // from the right, below 0 brought round
        {359.0f, 100.0f, 269.0f, 10.0f, 100.499f, 4.711f},  // past 360 brought round
        {90.0f, 100.0f, 90.0f, 20.0f, 80.0f, 90.0f},        // head wind
        {90.0f, 100.0f, 270.0f, 20.0f, 120.0f, 90.0f},      // tail wind
        {45.0f, 0.01f, 0.0f, 0.0f, 0.01f, 45.0f},           // no wind, almost no speed: no floor
    };
    for (const Case& c : cases) {
        FlightState s = moving(c.heading, c.v, c.windFrom, c.windSpeed, 3000.0f);
        computeWindTriangle(s);
        EXPECT_NEAR(s.groundSpeed, c.groundSpeed, 1e-3f) << c.heading << " " << c.windFrom;
        EXPECT_NEAR(s.groundTrack, c.track, 1e-3f) << c.heading << " " << c.windFrom;
    }
}

// Airborne with no speed along the heading the drift's denominator is 0; and a head wind as
// strong as the airspeed can round the squared ground speed below 0.
TEST(WindTriangle, NoNaNWhenTheAircraftAllButStopsOverTheGround) {
    struct Case {
        float heading, v, windFrom, windSpeed;
        float track;
    };
    const Case cases[] = {
        {123.0f, 0.0f, 0.0f, 0.0f, 123.0f},  // nothing moves: 0 over 0
        {0.0f, 30.000009536743164f, 0.0f, 30.0f, 76.0f},
    };
    for (const Case& c : cases) {
        FlightState s = moving(c.heading, c.v, c.windFrom, c.windSpeed, 500.0f);
        computeWindTriangle(s);
        EXPECT_FALSE(std::isnan(s.groundSpeed)) << c.heading;
        EXPECT_LT(s.groundSpeed, 0.01f);
        EXPECT_FALSE(std::isnan(s.groundTrack)) << c.heading;
        EXPECT_NEAR(s.groundTrack, c.track, 1.0f) << c.heading;
    }
}

// Whole knots, as GRND SPD shows them and the engines, the approach and the landing figures read them.
TEST(WindTriangle, GroundSpeedInKnotsIsRoundedNotCut) {
    struct Case {
        float v, altitude;
        int16_t knots;
    };
    const Case cases[] = {
        {7.5f, 0.0f, 15},     // 14.56 kt
        {7.7f, 0.0f, 15},     // 14.95 kt
        {7.0f, 500.0f, 14},   // 13.59 kt, in the air
        {0.19f, 0.0f, 0},     // stopped on the ground
        {200.0f, 500.0f, 388},
    };
    for (const Case& c : cases) {
        FlightState s = moving(90.0f, c.v, 0.0f, 0.0f, c.altitude);
        s.groundSpeedKnots = 999;
        computeWindTriangle(s);
        EXPECT_EQ(s.groundSpeedKnots, c.knots) << c.v;
    }
}

TEST(WindTriangle, TrackIntoRangeAndShownWithVariationAndAHalf) {
    struct Case {
        float heading, variation;
        float track;
        int16_t shown;
    };
    const Case cases[] = {
        {-0.5f, 4.0f, 359.5f, 4},   // 364 shown as 004
        {360.0f, 4.0f, 0.0f, 5},    // 4.5 rounds away from zero
        {359.6f, 4.0f, 359.6f, 4},  // 364.1
        {90.0f, 4.0f, 90.0f, 95},
        {355.0f, 4.0f, 355.0f, 0},  // 359.5 rounds to 360
        {354.9f, 4.0f, 354.9f, 359},
        {10.0f, 0.0f, 10.0f, 11},
    };
    for (const Case& c : cases) {
        FlightState s = moving(c.heading, 0.0f, 0.0f, 0.0f, 0.0f);
        s.magneticVariation = c.variation;
        computeWindTriangle(s);
        EXPECT_NEAR(s.groundTrack, c.track, 1e-4f) << c.heading;
        EXPECT_EQ(s.trackDisplay, c.shown) << c.heading;
    }
}

// The wind at the aircraft's height is first worked out in frame 2, after that frame's
// triangle: standing on the runway, the first two frames see the air-relative head wind as
// ground speed, the later ones stand still.
TEST(WindTriangle, FirstFramesBeforeAndAfterTheWindAloft) {
    Console con;
    test_support::FakeMachine machine(con);
    con.random.seedRandom(17);
    FlightState s{};
    initialiseConstants(s);
    s.departureChoice = 5;
    setDeparture(s, con, 5);
    const float headWind = std::hypot(s.velocityNorth, s.velocityEast);
    ASSERT_GT(headWind, 1.0f);

    for (int frame = 1; frame <= 8; ++frame) {
        runFrame(s, con, {});
        if (frame <= 2) {
            EXPECT_NEAR(s.groundSpeed, s.horizontalSpeed, 1e-5f) << frame;
            EXPECT_GT(s.groundSpeed, 1.0f) << frame;
        } else {
            EXPECT_EQ(s.groundSpeed, 0.0f) << frame;
        }
        EXPECT_EQ(s.windSpeedNow, frame < 2 ? 0.0f : static_cast<float>(s.surfaceWindSpeed)) << frame;
    }
    EXPECT_EQ(s.windDirectionNow, s.windDirectionBase);  // Heathrow lies west of 1 degree east
    EXPECT_EQ(s.magneticVariation, 6.5f - 0.5f * s.longitudeSingle);
}

}  // namespace
}  // namespace trijet
