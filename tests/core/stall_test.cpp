/*
 * Tests the stall rules first as plain functions of a few state fields, then through
 * integrateFlight and runFrame. A high-speed stall depends on Mach number and lift coefficient, a
 * low-speed one on the angle of attack. fastCruise supplies the complete state that the larger
 * steps need, and each ending must stop the work at once.
 */
#include "core/stall.h"

#include <gtest/gtest.h>

#include <string>

#include "core/flight_model.h"
#include "core/initialise.h"
#include "cycle/frame.h"

namespace trijet {
namespace {

TEST(StallWarning, ByAngleOfAttackAndHeight) {
    struct Case {
        int16_t slats;
        float altitudeFt;
        float alpha;
        StallWarning warning;
    };
    // With a stall angle of 10, buffet starts at 10 and the stall at 14 without slats, or at 15
    // with slats at 1. On the ground a small angle gives Unchanged rather than Cleared.
    const Case cases[] = {
        {0, 3000.0f, 9.9f, StallWarning::Cleared},   {0, 3000.0f, 10.0f, StallWarning::Buffet},
        {0, 3000.0f, 13.9f, StallWarning::Buffet},   {0, 3000.0f, 14.0f, StallWarning::Stall},
        {1, 3000.0f, 14.0f, StallWarning::Buffet},   {1, 3000.0f, 15.0f, StallWarning::Stall},
        {0, 0.0f, 9.9f, StallWarning::Unchanged},    {0, 0.0f, 12.0f, StallWarning::Buffet},
    };
    for (const Case& c : cases) {
        FlightState s{};
        s.stallAngle = 10;
        s.slatSetting = c.slats;
        s.altitudeFt = c.altitudeFt;
        s.angleOfAttack = c.alpha;
        EXPECT_EQ(stallWarningFor(s), c.warning) << "slats " << c.slats << " alpha " << c.alpha << " at " << c.altitudeFt;
    }
}

TEST(HighSpeedStall, MachLimitFallsWithLift) {
    struct Case {
        float mach;
        float liftCoefficient;
        bool lost;
    };
    // The cases bracket the limit: at a lift coefficient of 0.5 Mach 0.95 holds and 0.951 does
    // not, while at 3.0 even 0.87 is too fast.
    const Case cases[] = {
        {0.96f, 0.3f, true}, {0.95f, 0.3f, false}, {0.95f, 0.5f, false},
        {0.951f, 0.5f, true}, {0.96f, 0.0f, false}, {0.87f, 3.0f, true},
    };
    for (const Case& c : cases) {
        FlightState s{};
        s.machNumber = c.mach;
        s.liftCoefficient = c.liftCoefficient;
        EXPECT_EQ(highSpeedStall(s).has_value(), c.lost) << "M " << c.mach << " CL " << c.liftCoefficient;
    }
}

// Builds level flight at 11000 m by hand. Speeds, their squares and the Mach number describe one
// motion and must agree: Mach 0.96 gives 0.96 * 291.6, about 279.9 m/s.
FlightState fastCruise(float mach, float liftCoefficient) {
    FlightState s{};
    initialiseConstants(s);
    // Set after initialiseConstants, which leaves the engines stopped and would put N1 back to 25
    // and the gear to 12.
    s.engine1Running = s.engine2Running = s.engine3Running = 1;
    s.runningEngines = 3;
    s.n1Setting = 100;
    s.grossMass = 200000.0f;
    s.fuelMass = 40000.0f;
    s.weight = FlightState::gravity * s.grossMass;
    s.gearPosition = 0;
    s.altitudeM = 11000.0f;
    s.altitudeFt = s.altitudeM * 3.2787f;
    const float speed = mach * (340.0f - 0.0044f * s.altitudeM);
    s.velocityNorth = s.horizontalSpeed = s.groundSpeed = speed;
    s.horizontalSpeedSquared = s.airspeedSquared = speed * speed;
    s.machNumber = mach;
    s.liftCoefficient = liftCoefficient;
    s.lift = s.weight;
    s.angleOfAttack = 3.0f;
    s.pitchAngle = 1.0f;
    return s;
}

TEST(HighSpeedStall, EndsTheFlightModelAtOnce) {
    Console con;
    FlightState s = fastCruise(0.96f, 0.3f);
    std::optional<Outcome> ending = integrateFlight(s, con.random);
    ASSERT_TRUE(ending.has_value());
    EXPECT_EQ(*ending, Outcome::HighSpeedStall);
    EXPECT_GT(s.machDrag, 0.0f);            // the wave drag came first
    EXPECT_EQ(s.machNumber, 0.96f);         // nothing after the test ran
    EXPECT_EQ(s.liftCoefficient, 0.3f);
    EXPECT_EQ(s.altitudeM, 11000.0f);

    FlightState s2 = fastCruise(0.95f, 0.3f);
    EXPECT_FALSE(integrateFlight(s2, con.random));
    // Just under the limit the model runs on and works out a new Mach number.
    EXPECT_NE(s2.machNumber, 0.95f);
}

TEST(StallEndings, LeaveTheFrameBeforeTheRotor) {
    Console con;
    FlightState fast = fastCruise(0.96f, 0.3f);
    FrameResult r = runFrame(fast, con, {});
    EXPECT_EQ(r.kind, FrameResult::Kind::Ended);
    EXPECT_EQ(r.outcome, Outcome::HighSpeedStall);
    EXPECT_EQ(fast.framePhase, 0);

    // Nose high and sinking: the angle of attack ends far beyond the buffet.
    FlightState slow = fastCruise(0.3f, 1.0f);
    // Replaces the speeds from fastCruise. Sinking at 40 m/s with 60 forward is a path of -33.7
    // degrees, so a nose at 15 meets the air at about 48.7.
    slow.velocityNorth = slow.horizontalSpeed = slow.groundSpeed = 60.0f;
    slow.horizontalSpeedSquared = slow.airspeedSquared = 3600.0f;
    slow.verticalSpeed = -40.0f;
    slow.flightPathAngle = -33.7f;
    slow.pitchAngle = 15.0f;
    slow.angleOfAttack = 25.0f;
    r = runFrame(slow, con, {});
    EXPECT_EQ(r.kind, FrameResult::Kind::Ended);
    EXPECT_EQ(r.outcome, Outcome::LowSpeedStall);
    EXPECT_GT(slow.angleOfAttack, 27.0f);
    EXPECT_EQ(slow.framePhase, 0);
}

}  // namespace
}  // namespace trijet
