#include "core/flight_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/initialise.h"

namespace trijet {
namespace {

constexpr float kDeg = FlightState::degToRad;

// Loaded, three engines at idle, heading north: along-track forces show in `accelNorth`.
FlightState parked() {
    FlightState s{};
    initialiseConstants(s);
    s.magneticVariation = 4.0f;
    s.engine1Running = s.engine2Running = s.engine3Running = 1;
    s.runningEngines = 3;
    s.fuelMass = 60000.0f;
    s.grossMass = 200000.0f;
    s.weight = FlightState::gravity * s.grossMass;
    s.velocityNorth = FlightState::epsilon;
    return s;
}

// Level at 1000 m, 100 m/s due north, gear up.
FlightState cruising() {
    FlightState s = parked();
    s.gearPosition = 0;
    s.altitudeM = 1000.0f;
    s.altitudeFt = s.altitudeM * 3.2787f;
    s.velocityNorth = 100.0f;
    s.horizontalSpeed = 100.0f;
    s.horizontalSpeedSquared = s.airspeedSquared = 10000.0f;
    s.groundSpeed = 100.0f;
    s.machNumber = 0.3f;
    s.liftCoefficient = 0.6f;
    s.lift = s.weight;
    s.angleOfAttack = 5.0f;
    s.pitchAngle = 3.0f;
    s.n1Setting = 80;
    return s;
}

TEST(FlightModelPieces, Thrust) {
    struct Case {
        int16_t n1;
        int16_t engines;
        float mach;
        float reverseFactor;
        float sigma;
        float expected;
    };
    const Case cases[] = {
        {25, 3, 0.0f, 1.0f, 1.0f, 43875.0f},
        {100, 3, 0.0f, 1.0f, 1.0f, 702000.0f},
        {-25, 3, 0.0f, 0.5f, 1.0f, -21937.5f},
        {100, 2, 0.0f, 1.0f, 1.0f, 468000.0f},
        {100, 0, 0.0f, 1.0f, 1.0f, 0.0f},
        {100, 3, 0.8f, 1.0f, 1.0f, 421200.0f},  // 1 - 0.72 + 0.32
        {110, 3, 0.0f, 1.0f, 0.5f, 424710.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engineThrust(c.n1, c.engines, c.mach, c.reverseFactor, c.sigma), c.expected, 0.1f)
            << "N1 " << c.n1 << " engines " << c.engines << " M " << c.mach;
    }
}

TEST(FlightModelPieces, DensityAndGroundEffectByHeight) {
    EXPECT_FLOAT_EQ(densityRatioAt(0.0f), 1.0f);
    EXPECT_NEAR(densityRatioAt(11000.0f), 9160.0f / 31160.0f, 1e-6f);

    struct Case {
        float altitudeFt;
        float inducedDrag;
        float groundEffect;
    };
    const Case cases[] = {
        {0.0f, 0.0276f, 1.05f},   {25.0f, 0.0376f, 1.01f},  {31.25f, 0.04010f, 1.0f},
        {49.9f, 0.04756f, 0.97016f}, {50.0f, 0.0476f, 1.0f}, {3000.0f, 0.0476f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(inducedDragFactorAt(c.altitudeFt), c.inducedDrag, 1e-6f) << c.altitudeFt << " ft";
        EXPECT_NEAR(groundEffectLiftAt(c.altitudeFt), c.groundEffect, 1e-6f) << c.altitudeFt << " ft";
    }
}

TEST(FlightModelPieces, WaveDrag) { EXPECT_NEAR(waveDragCounts(0.9f, 0.4f), 1.24576f * 3.88f, 1e-4f); }

// The forces take the previous frame's Mach number, angle of attack, lift coefficient, airspeed,
// lift and flight-path angle; the new values follow from them.
TEST(FlightModel, ReadsThePreviousFrameBeforeReplacingIt) {
    FlightState s = cruising();
    s.flightPathAngle = 3.0f;
    s.verticalSpeed = 100.0f * std::tan(3.0f * kDeg);
    s.bankAngle = 10.0f;
    RandomGenerator random;
    ASSERT_FALSE(integrateFlight(s, random));

    const float sigma = (20160.0f - 1000.0f) / (20160.0f + 1000.0f);
    EXPECT_FLOAT_EQ(s.densityRatio, sigma);
    EXPECT_NEAR(s.thrust, 6400.0f * 3.0f * (1.0f - 0.27f + 0.045f) * 0.0001f * 234000.0f * sigma, 0.5f);

    const float cl = (0.2f + 0.08f * 5.0f - 333.0f * 3125.0f * 1e-9f) /
                     std::sqrt(1.0f - 0.09f + std::pow(0.3f, 7.0f));
    EXPECT_NEAR(s.liftCoefficient, cl, 1e-5f);
    EXPECT_NEAR(s.lift, 320.0f * sigma * 0.6113f * cl * 10000.0f, 1.0f);

    // Drag from the previous angle of attack and lift coefficient; the vertical speed is
    // updated first, then the altitude with it and half the acceleration.
    const float cd = 0.016f + 0.0476f * 0.36f + 333.0f * std::pow(5.0f, 7.0f) * 1e-12f;
    const float drag = 320.0f * sigma * 0.6113f * 10000.0f * cd;
    const float gamma = 3.0f * kDeg;
    const float accel = (s.lift * std::cos(10.0f * kDeg) * std::cos(gamma) - drag * std::sin(gamma) +
                         s.thrust * std::sin(3.0f * kDeg) - s.weight) / s.grossMass;
    const float previousLift = s.weight;
    const float along = (s.thrust * std::cos(3.0f * kDeg) - previousLift * std::sin(gamma) - drag * std::cos(gamma)) /
                        s.grossMass;
    EXPECT_NEAR(s.accelNorth, along, 1e-4f);
    EXPECT_NEAR(s.accelEast, std::sin(10.0f * kDeg) * previousLift * std::cos(gamma) / s.grossMass, 1e-4f);
    const float climb = 100.0f * std::tan(gamma) + accel;
    EXPECT_NEAR(s.verticalSpeed, climb, 1e-3f);
    EXPECT_NEAR(s.verticalSpeedFpm, climb * 196.72f, 0.2f);
    EXPECT_NEAR(s.altitudeM, 1000.0f + climb + 0.5f * accel, 1e-3f);
    EXPECT_FLOAT_EQ(s.altitudeFt, s.altitudeM * 3.2787f);

    const float tas = std::sqrt(s.verticalSpeed * s.verticalSpeed + s.horizontalSpeedSquared);
    EXPECT_FLOAT_EQ(s.airspeedSquared, s.verticalSpeed * s.verticalSpeed + s.horizontalSpeedSquared);
    EXPECT_EQ(s.trueAirspeedKnots, static_cast<int16_t>(std::round(1.9417f * tas)));
    EXPECT_EQ(s.indicatedAirspeed,
              static_cast<int16_t>(std::round(s.trueAirspeedKnots * std::sqrt((1.0f + 0.25f * 0.09f) * sigma))));
    EXPECT_NEAR(s.machNumber, tas / (340.0f - 0.0044f * s.altitudeM), 1e-6f);
    EXPECT_NEAR(s.flightPathAngle, std::atan(s.verticalSpeed / (s.horizontalSpeed + 0.0001f)) / kDeg, 1e-4f);
    EXPECT_FLOAT_EQ(s.angleOfAttack, 3.0f - s.flightPathAngle + 2.0f);
}

TEST(FlightModel, WaveDragStaysAfterSlowingDown) {
    FlightState s = cruising();
    s.altitudeM = 10000.0f;
    s.altitudeFt = s.altitudeM * 3.2787f;
    s.machNumber = 0.9f;
    s.liftCoefficient = 0.4f;
    RandomGenerator random;
    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_NEAR(s.machDrag, 4.8335f, 1e-3f);

    s.machNumber = 0.86f;  // not above the critical Mach number: the counts stay
    s.liftCoefficient = 0.9f;
    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_NEAR(s.machDrag, 4.8335f, 1e-3f);

    FlightState fresh = cruising();
    fresh.machNumber = 0.86f;
    ASSERT_FALSE(integrateFlight(fresh, random));
    EXPECT_EQ(fresh.machDrag, 0.0f);
}

// Along-track drag with no thrust, in level flight due north.
float levelDrag(int16_t e1, int16_t e2, int16_t e3, float angleOfAttack = 5.0f) {
    FlightState s = cruising();
    s.engine1Running = e1;
    s.engine2Running = e2;
    s.engine3Running = e3;
    s.runningEngines = 0;
    s.pitchAngle = 0.0f;
    s.angleOfAttack = angleOfAttack;
    RandomGenerator random;
    EXPECT_FALSE(integrateFlight(s, random));
    EXPECT_EQ(s.thrust, 0.0f);
    return -s.accelNorth * s.grossMass;
}

TEST(FlightModel, OneOuterEngineOutAddsEightPercentDrag) {
    const float symmetric = levelDrag(1, 1, 1);
    EXPECT_GT(symmetric, 1000.0f);
    EXPECT_NEAR(levelDrag(0, 1, 1) / symmetric, 1.08f, 1e-5f);
    EXPECT_NEAR(levelDrag(1, 1, 0) / symmetric, 1.08f, 1e-5f);
    EXPECT_NEAR(levelDrag(1, 0, 1) / symmetric, 1.0f, 1e-6f);
    EXPECT_NEAR(levelDrag(0, 1, 0) / symmetric, 1.0f, 1e-6f);
}

// The high-alpha term is an odd power: a negative angle of attack takes drag away, by exactly
// as much as the same positive angle adds. 320 x 0.6113 x (19160 / 21160) x 10000 m²/s² x 333
// x 8^7 x 1E-12 = 1236.97 N at 1000 m.
TEST(FlightModel, HighAlphaDragKeepsTheSignOfTheAngle) {
    const float level = levelDrag(1, 1, 1, 0.0f);
    EXPECT_NEAR(levelDrag(1, 1, 1, 8.0f) - level, 1236.97f, 0.05f);
    EXPECT_NEAR(level - levelDrag(1, 1, 1, -8.0f), 1236.97f, 0.05f);
}

// Wheel-brake force: the along-track deceleration they add on the runway, times the mass.
float brakeForce(int16_t ilsMode, float groundSpeed, float mass) {
    float accel[2];
    for (int16_t brakes = 0; brakes <= 1; ++brakes) {
        FlightState s = parked();
        s.runningEngines = 0;
        s.ilsMode = ilsMode;
        s.wheelBrakes = brakes;
        s.grossMass = mass;
        s.weight = FlightState::gravity * mass;
        s.groundSpeed = groundSpeed;
        s.velocityNorth = groundSpeed;
        RandomGenerator random;
        EXPECT_FALSE(integrateFlight(s, random));
        accel[brakes] = s.accelNorth;
    }
    return (accel[0] - accel[1]) * mass;
}

TEST(FlightModel, WheelBrakes) {
    struct Case {
        int16_t ilsMode;
        float groundSpeed;
        float mass;
        float expected;
    };
    const Case cases[] = {
        {0, 20.0f, 200000.0f, 500000.0f}, {0, 20.0f, 150000.0f, 500000.0f}, {0, 2.5f, 200000.0f, 250000.0f},
        {1, 20.0f, 180000.0f, 360000.0f}, {1, 2.5f, 180000.0f, 180000.0f}, {1, 0.0f, 180000.0f, 0.0f},
        {0, 0.0f, 200000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(brakeForce(c.ilsMode, c.groundSpeed, c.mass), c.expected, 0.5f)
            << "mode " << c.ilsMode << " at " << c.groundSpeed << " m/s";
    }

    FlightState airborne = cruising();
    airborne.wheelBrakes = 1;
    FlightState free = cruising();
    RandomGenerator random;
    ASSERT_FALSE(integrateFlight(airborne, random));
    ASSERT_FALSE(integrateFlight(free, random));
    EXPECT_EQ(airborne.accelNorth, free.accelNorth);
}

TEST(FlightModel, TakeOffModeFrictionHoldsBelowBreakAwayAndKeepsItsValue) {
    FlightState s = parked();
    RandomGenerator random;
    ASSERT_FALSE(integrateFlight(s, random));  // idle: 43875 N, below 0.06 of the weight
    EXPECT_NEAR(s.groundFriction, 43875.0f, 0.1f);
    EXPECT_NEAR(s.accelNorth, 0.0f, 1e-6f);  // the aircraft stays

    s.n1Setting = 100;  // above the limit: the holding force is kept
    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_NEAR(s.groundFriction, 43875.0f, 0.1f);
    EXPECT_GT(s.accelNorth, 2.0f);

    s.n1Setting = 30;  // about 63000 N, below the limit again
    ASSERT_FALSE(integrateFlight(s, random));
    const float held = s.thrust;
    EXPECT_GT(held, 60000.0f);
    EXPECT_EQ(s.groundFriction, held);

    s.runningEngines = 0;  // no thrust: nothing to hold, the last force stays
    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_EQ(s.groundFriction, held);

    FlightState airborne = cruising();
    airborne.groundFriction = 5000.0f;
    ASSERT_FALSE(integrateFlight(airborne, random));
    EXPECT_EQ(airborne.groundFriction, 0.0f);
}

TEST(FlightModel, ApproachModeFrictionFollowsGroundSpeed) {
    struct Case {
        float groundSpeed;
        float expected;  // times 0.02 (weight - lift)
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f * 15.25f / 5.25f}, {1.0f, 16.0f / 6.0f}, {10.0f, 115.0f / 105.0f}};
    for (const Case& c : cases) {
        FlightState s = parked();
        s.ilsMode = 1;
        s.lift = 100000.0f;
        s.groundSpeed = c.groundSpeed;
        RandomGenerator random;
        ASSERT_FALSE(integrateFlight(s, random));
        EXPECT_NEAR(s.groundFriction, 0.02f * (s.weight - 100000.0f) * c.expected, 1.0f) << c.groundSpeed;
    }

    // Idle thrust creeps a stopped aircraft forward on landing.
    FlightState stopped = parked();
    stopped.ilsMode = 1;
    RandomGenerator random;
    ASSERT_FALSE(integrateFlight(stopped, random));
    EXPECT_GT(stopped.accelNorth, 0.1f);
}

TEST(FlightModel, HeadingHoldsAtWalkingSpeed) {
    FlightState s = parked();
    s.runningEngines = 0;
    s.heading = 241.0f;
    s.velocityNorth = 0.5f;
    s.velocityEast = 0.5f;
    RandomGenerator random;
    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_EQ(s.heading, 241.0f);
    EXPECT_EQ(s.headingDisplay, 246);

    // Due east: the north component lands on exactly 0 and is nudged off it.
    s.velocityNorth = 0.0f;
    s.velocityEast = 20.0f;
    s.heading = 90.0f;
    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_EQ(s.velocityNorth, FlightState::epsilon);
    EXPECT_NEAR(s.heading, 90.0f, 1e-3f);
    EXPECT_EQ(s.headingDisplay, 94);
}

// east / north = 4.70464087 is the one single-precision ratio whose arctangent, taken by a
// single-precision atanf, came out one unit low: 77.9999924 degrees instead of 78, and the readout
// (heading + 4 + 0.5, rounded) showed 082 instead of 083. Taken in double and rounded once, the
// heading is exactly 78 on every build.
TEST(FlightModel, HeadingOfAnArctangentOnTheEdgeOfAUnit) {
    FlightState s = parked();
    s.runningEngines = 0;  // no force: the velocity stays as it is
    s.velocityNorth = 10.0f;
    s.velocityEast = 47.0464096f;
    RandomGenerator random;
    ASSERT_FALSE(integrateFlight(s, random));
    ASSERT_EQ(s.velocityEast / s.velocityNorth, 4.70464087f);
    EXPECT_EQ(s.heading, 78.0f);
    EXPECT_EQ(s.headingDisplay, 83);
}

// The nosewheel pushes sideways, to the right for a positive angle, with the square of the
// previous frame's ground speed (not the airspeed): 20² x 5 x 0.0174533 / 15 = 2.327107 m/s².
TEST(FlightModel, NosewheelSteeringPushesAcrossTheHeading) {
    struct Case {
        float heading;
        float north, east;  // air-relative velocity
        float groundSpeed;
        float steering;
        float expectedNorth, expectedEast;
    };
    const Case cases[] = {
        {0.0f, 20.0f, 0.0f, 20.0f, 5.0f, 20.0f, 2.327107f},
        {0.0f, 20.0f, 0.0f, 20.0f, -5.0f, 20.0f, -2.327107f},
        {90.0f, FlightState::epsilon, 20.0f, 20.0f, 5.0f, -2.327007f, 20.0f},  // right of east is south
        {180.0f, -20.0f, 0.0f, 20.0f, 2.5f, -20.0f, -1.163553f},             // right of south is west
        {0.0f, 20.0f, 0.0f, 10.0f, 5.0f, 20.0f, 0.581777f},                   // 10 m/s over the ground
        {0.0f, 20.0f, 0.0f, 20.0f, 0.0f, 20.0f, 0.0f},
    };
    for (const Case& c : cases) {
        FlightState s = parked();
        s.runningEngines = 0;  // no thrust, drag or lift: only the nosewheel acts
        s.heading = c.heading;
        s.velocityNorth = c.north;
        s.velocityEast = c.east;
        s.groundSpeed = c.groundSpeed;
        s.steering = c.steering;
        RandomGenerator random;
        ASSERT_FALSE(integrateFlight(s, random));
        EXPECT_NEAR(s.velocityNorth, c.expectedNorth, 2e-5f) << c.heading << " steering " << c.steering;
        EXPECT_NEAR(s.velocityEast, c.expectedEast, 2e-5f) << c.heading << " steering " << c.steering;
    }
}

// After a runway alignment the nosewheel pushes across the runway direction, not the old heading.
TEST(FlightModel, NosewheelSteeringAfterARunwayAlignment) {
    FlightState s = parked();
    s.runningEngines = 0;
    s.runwayHeading = 240;
    s.heading = 250.0f;
    s.horizontalSpeed = 70.0f;
    s.velocityNorth = 70.0f * std::cos(250.0f * kDeg);
    s.velocityEast = 70.0f * std::sin(250.0f * kDeg);
    s.decrabRequest = 1;
    s.groundSpeed = 20.0f;
    s.steering = 5.0f;
    RandomGenerator random;
    RandomGenerator draw = random;
    const float d = static_cast<float>(240 + randomInt(draw, 3) - 3) * kDeg;
    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_NEAR(s.velocityNorth, 70.0f * std::cos(d) + 2.327107f * std::cos(d + 90.0f * kDeg), 1e-3f);
    EXPECT_NEAR(s.velocityEast, 70.0f * std::sin(d) + 2.327107f * std::sin(d + 90.0f * kDeg), 1e-3f);
}

// A negative lift coefficient beyond the stall angle is cut to 0; below it, it stands.
TEST(FlightModel, LiftCoefficientBeyondTheStallAngleIsNeverNegative) {
    struct Case {
        float angleOfAttack;
        int16_t stallAngle;
        float expected;  // 0.2 + 0.08 a - 333 a^5 1E-9, at Mach 0
    };
    const Case cases[] = {
        {25.0f, 10, 0.0f},         // -1.051953, past the stall
        {25.0f, 30, -1.051953f},   // the same, below a higher stall angle
        {-10.0f, 10, -0.5667f},    // negative angle, below the stall
        {20.0f, 10, 0.7344f},      // past the stall but positive
    };
    for (const Case& c : cases) {
        FlightState s = cruising();
        s.machNumber = 0.0f;
        s.angleOfAttack = c.angleOfAttack;
        s.stallAngle = c.stallAngle;
        RandomGenerator random;
        ASSERT_FALSE(integrateFlight(s, random));
        EXPECT_NEAR(s.liftCoefficient, c.expected, 1e-5f) << c.angleOfAttack << " stall " << c.stallAngle;
        EXPECT_NEAR(s.lift, 320.0f * s.densityRatio * 0.6113f * c.expected * 10000.0f, 1.0f) << c.angleOfAttack;
    }
}

TEST(FlightModel, TouchdownKeepsTheSinkRateForOneFrame) {
    FlightState s = cruising();
    s.altitudeM = 2.0f;
    s.altitudeFt = s.altitudeM * 3.2787f;
    s.verticalSpeed = -3.0f;
    s.flightPathAngle = std::atan(-3.0f / 100.0f) / kDeg;
    s.lift = 0.9f * s.weight;
    RandomGenerator random;
    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_EQ(s.altitudeM, 0.0f);
    EXPECT_EQ(s.altitudeFt, 0.0f);
    EXPECT_LT(s.verticalSpeed, -3.0f);
    EXPECT_FLOAT_EQ(s.verticalSpeedFpm, s.verticalSpeed * 196.72f);
    EXPECT_LT(s.flightPathAngle, -1.0f);

    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_EQ(s.verticalSpeed, 0.0f);
    EXPECT_EQ(s.verticalSpeedFpm, 0.0f);
    EXPECT_EQ(s.altitudeM, 0.0f);
    EXPECT_EQ(s.flightPathAngle, 0.0f);
}

TEST(FlightModel, AngleOfAttackOnTheGround) {
    FlightState s = parked();
    s.pitchAngle = 2.0f;
    RandomGenerator random;
    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_EQ(s.verticalSpeed, 0.0f);
    EXPECT_EQ(s.angleOfAttack, 4.0f);
}

TEST(FlightModel, RunwayAlignmentTurnsTheSpeedOntoTheRunway) {
    for (uint32_t seed : {1u, 77u, 4242u, 99999u, 123456u, 7777777u}) {
        FlightState s = parked();
        s.runningEngines = 0;
        s.runwayHeading = 240;
        s.heading = 250.0f;
        s.horizontalSpeed = 70.0f;
        s.velocityNorth = 70.0f * std::cos(250.0f * kDeg);
        s.velocityEast = 70.0f * std::sin(250.0f * kDeg);
        s.decrabRequest = 1;
        RandomGenerator random;
        random.setState(seed);
        RandomGenerator draw = random;
        const float expected = static_cast<float>(240 + randomInt(draw, 3) - 3);

        ASSERT_FALSE(integrateFlight(s, random));
        EXPECT_EQ(random.state(), draw.state()) << "one draw";
        EXPECT_EQ(s.decrabRequest, 0);
        EXPECT_NEAR(s.horizontalSpeed, 70.0f, 1e-3f);
        EXPECT_NEAR(s.heading, expected, 1e-3f);
        EXPECT_GE(s.heading, 237.999f);
        EXPECT_LE(s.heading, 241.001f);
    }
}

TEST(FlightModel, AboveTheDensityHeightNothingTurnsToNaN) {
    FlightState s = cruising();
    s.altitudeM = 21000.0f;
    s.altitudeFt = s.altitudeM * 3.2787f;
    s.velocityNorth = 250.0f;
    s.horizontalSpeed = 250.0f;
    s.horizontalSpeedSquared = s.airspeedSquared = 62500.0f;
    RandomGenerator random;
    ASSERT_FALSE(integrateFlight(s, random));
    EXPECT_LT(s.densityRatio, 0.0f);
    EXPECT_EQ(s.indicatedAirspeed, 0);
    EXPECT_TRUE(std::isfinite(s.machNumber));
    EXPECT_TRUE(std::isfinite(s.liftCoefficient));
}

}  // namespace
}  // namespace trijet
