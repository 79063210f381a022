// Engines, flight model and stall gate together, frame after frame, as the pilot would fly a
// take-off: the wind triangle's ground speed in still air is the air-relative speed.
#include <gtest/gtest.h>

#include <cmath>

#include "core/flight_model.h"
#include "core/initialise.h"
#include "cycle/engines_and_stall.h"

namespace trijet {
namespace {

// Every real of the record that the three steps write or read.
bool allFinite(const FlightState& s) {
    const float fields[] = {
        s.altitudeM, s.altitudeFt, s.verticalSpeed, s.verticalSpeedFpm, s.velocityNorth, s.velocityEast,
        s.horizontalSpeed, s.horizontalSpeedSquared, s.accelNorth, s.accelEast, s.airspeedSquared,
        s.trueAirspeed, s.machNumber, s.densityRatio, s.heading, s.lastHeading, s.flightPathAngle,
        s.angleOfAttack, s.groundSpeed, s.groundTrack, s.thrust, s.lift, s.liftCoefficient, s.machDrag,
        s.groundFriction, s.weight, s.pitchAngle, s.bankAngle, s.steering, s.reverseFactor, s.fuelFlow,
        s.grossMass, s.fuelMass, s.windSpeedNow, s.magneticVariation,
    };
    for (float f : fields) {
        if (!std::isfinite(f)) return false;
    }
    return true;
}

FlightState readyForTakeOff() {
    FlightState s{};
    initialiseConstants(s);
    s.runwayHeading = 241;
    s.heading = 241.0f;
    s.lastHeading = 241.0f;
    s.magneticVariation = 4.0f;
    s.velocityNorth = FlightState::epsilon;
    s.fuelMass = 40000.0f;
    s.grossMass = 200000.0f;  // VR 153 kt
    s.engine1Running = s.engine2Running = s.engine3Running = 1;
    s.n1Setting = 100;
    // Flaps 3, slats 1.
    s.flapSetting = 3;
    s.slatSetting = 1;
    s.liftBase = 50;
    s.liftCurvature = 76;
    s.configDrag = 42;
    s.highAlphaDrag = 113;
    s.stallAngle = 15;
    return s;
}

std::optional<Outcome> runSteps3To5(FlightState& s, Console& con) {
    runEnginesAndFuel(s, con.screen);
    if (auto ending = integrateFlight(s, con.random)) return ending;
    if (auto ending = checkStall(s, con)) return ending;
    s.groundSpeed = s.horizontalSpeed;
    s.groundSpeedKnots = static_cast<int16_t>(std::lround(FlightState::msToKnots * s.groundSpeed));
    return std::nullopt;
}

// Frames of the run below, from an independent single-precision re-implementation of the three
// steps (takeoff_run_reference.py, every operation rounded to float), which matches this run to
// the last bit over all 300 frames. Frame 1: 702000 N on 200 t from a standstill, 3.51 m/s²
// along 241 degrees less the 0.0001 m/s northward start. VR (153 kt) shows after frame 26; the
// nose is at 8 degrees in frame 30, the last one on the ground, and at 10 from frame 31.
struct Checkpoint {
    int frame;
    float trueAirspeed;  // m/s
    int16_t indicatedAirspeed;
    float altitudeFt;
    float pitchAngle;
};
constexpr Checkpoint kCheckpoints[] = {
    {1, 3.50995159f, 7, 0.0f, 0.0f},
    {26, 78.8244781f, 154, 0.0f, 0.0f},
    {30, 88.232666f, 172, 0.0f, 8.0f},
    {31, 90.301033f, 176, 6.83019638f, 10.0f},
    {60, 108.057579f, 209, 1114.97131f, 10.0f},
    {300, 111.476334f, 184, 11603.2842f, 10.0f},
};

TEST(TakeOffRun, LeavesTheGroundClimbsAndAccelerates) {
    FlightState s = readyForTakeOff();
    Console con;
    int liftOff = 0;
    float liftOffSpeed = 0.0f;
    int16_t liftOffIas = 0;
    float lastAltitude = 0.0f;
    for (int frame = 1; frame <= 300; ++frame) {
        // The nose comes up two degrees a frame from VR, to 10 degrees.
        if (s.indicatedAirspeed >= 153 && s.pitchAngle < 10.0f) s.pitchAngle += 2.0f;
        const float fuelBefore = s.fuelMass;

        std::optional<Outcome> ending = runSteps3To5(s, con);
        ASSERT_FALSE(ending.has_value()) << "frame " << frame;
        ASSERT_TRUE(allFinite(s)) << "frame " << frame;
        if (frame > 1) {
            ASSERT_LT(s.fuelMass, fuelBefore);  // frame 1 burns for the start thrust of 1 N
        }
        ASSERT_NEAR(s.heading, 241.0f, 0.01f);
        ASSERT_EQ(s.runningEngines, 3);

        if (liftOff == 0 && s.altitudeFt > 0.0f) {
            liftOff = frame;
            liftOffSpeed = s.trueAirspeed;
            liftOffIas = s.indicatedAirspeed;
        }
        if (liftOff == 0) {
            ASSERT_EQ(s.verticalSpeed, 0.0f) << "frame " << frame;
            ASSERT_EQ(s.flightPathAngle, 0.0f);
        } else {
            ASSERT_GT(s.altitudeM, lastAltitude) << "frame " << frame;
            ASSERT_LT(s.angleOfAttack, static_cast<float>(s.stallAngle));
        }
        lastAltitude = s.altitudeM;

        for (const Checkpoint& c : kCheckpoints) {
            if (c.frame != frame) continue;
            EXPECT_NEAR(s.trueAirspeed, c.trueAirspeed, 1e-4f) << "frame " << frame;
            EXPECT_EQ(s.indicatedAirspeed, c.indicatedAirspeed) << "frame " << frame;
            EXPECT_NEAR(s.altitudeFt, c.altitudeFt, 1e-2f) << "frame " << frame;
            EXPECT_EQ(s.pitchAngle, c.pitchAngle) << "frame " << frame;
        }
    }
    EXPECT_GT(liftOff, 25);  // not before rotation
    EXPECT_LT(liftOff, 40);
    EXPECT_GE(liftOffIas, 153);
    EXPECT_GT(s.altitudeFt, 5000.0f);
    EXPECT_GT(s.trueAirspeed, liftOffSpeed + 20.0f);
    EXPECT_GT(s.indicatedAirspeed, liftOffIas);
    EXPECT_EQ(con.screen.characterAt(2, 37), ' ');  // no warning
}

// A pilot at random: every control, every configuration, the runway alignment, for many
// flights of up to ten minutes. Whatever happens, no real of the record may become NaN or
// infinite, and a flight only ever ends with one of the two stalls.
TEST(TakeOffRun, NothingTurnsNonFiniteWhateverThePilotDoes) {
    struct Config {
        int16_t liftBase, liftCurvature, configDrag, highAlphaDrag, stallAngle, flaps, slats;
    };
    const Config configs[] = {
        {20, 333, 16, 333, 10, 0, 0}, {40, 337, 29, 373, 9, 2, 0}, {50, 76, 42, 113, 15, 3, 1},
        {130, 84, 94, 273, 10, 7, 1}, {130, 71, 97, 240, 14, 7, 2},
    };
    RandomGenerator pilot;
    int endings = 0;
    long frames = 0;
    for (int flight = 0; flight < 60; ++flight) {
        FlightState s = readyForTakeOff();
        s.failureScenario = static_cast<int16_t>(randomInt(pilot, 19));
        s.failureTime = 30;
        s.failureAltitudeLow = 5000;
        s.failureAltitudeHigh = 20000;
        s.fuelMass = flight % 5 == 0 ? 1500.0f : 40000.0f;
        Console con;
        con.random.setState(static_cast<uint32_t>(flight * 7919));
        for (int frame = 1; frame <= 600; ++frame, ++frames) {
            s.elapsedFrames = static_cast<int16_t>(frame);
            switch (randomInt(pilot, 11)) {
                case 1: s.pitchAngle += 2.5f * static_cast<float>(randomInt(pilot, 3)); break;
                case 2: s.pitchAngle -= 2.5f * static_cast<float>(randomInt(pilot, 3)); break;
                case 3: s.bankAngle = static_cast<float>(randomInt(pilot, 50) - 26); break;
                case 4: s.n1Setting = static_cast<int16_t>(randomInt(pilot, 85) + 24); break;
                case 5: {
                    const Config& c = configs[randomInt(pilot, 4) - 1];
                    s.liftBase = c.liftBase;
                    s.liftCurvature = c.liftCurvature;
                    s.configDrag = c.configDrag;
                    s.highAlphaDrag = c.highAlphaDrag;
                    s.stallAngle = c.stallAngle;
                    s.flapSetting = c.flaps;
                    s.slatSetting = c.slats;
                    break;
                }
                case 6: s.gearPosition = s.gearPosition == 0 ? 12 : 0; break;
                case 7: s.wheelBrakes = static_cast<int16_t>(1 - s.wheelBrakes); break;
                case 8: s.ilsMode = static_cast<int16_t>(1 - s.ilsMode); break;
                case 9: s.decrabRequest = 1; break;
                case 10:
                    if (s.altitudeFt == 0.0f) {
                        s.n1Setting = -25;
                        s.reverseFactor = 0.5f;
                        s.reverseSelected = 1;
                        s.steering = static_cast<float>(randomInt(pilot, 12) - 7);
                    }
                    break;
                case 11: s.airbrakeDrag = static_cast<int16_t>(50 - s.airbrakeDrag); break;
                default: break;
            }
            if (s.pitchAngle > 25.0f) s.pitchAngle = 25.0f;
            if (s.pitchAngle < -25.0f) s.pitchAngle = -25.0f;
            if (s.altitudeFt == 0.0f) {
                s.bankAngle = 0.0f;
                if (s.pitchAngle < 0.0f) s.pitchAngle = 0.0f;
            } else {
                s.steering = 0.0f;
            }

            std::optional<Outcome> ending = runSteps3To5(s, con);
            ASSERT_TRUE(allFinite(s)) << "flight " << flight << " frame " << frame;
            if (ending) {
                ASSERT_TRUE(*ending == Outcome::LowSpeedStall || *ending == Outcome::HighSpeedStall);
                ++endings;
                break;
            }
        }
    }
    EXPECT_GT(frames, 5000);
    EXPECT_GT(endings, 0);
}

}  // namespace
}  // namespace trijet
