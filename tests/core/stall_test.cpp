#include "core/stall.h"

#include <gtest/gtest.h>

#include <string>

#include "core/flight_model.h"
#include "core/initialise.h"
#include "cycle/frame.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

class StallTest : public ::testing::Test {
protected:
    StallTest() {
        initialiseConstants(s);
        s.altitudeFt = 3000.0f;
        s.pitchAngle = 10.0f;
        // Something in the warning cells that only a blanking removes.
        con.screen.setCursor(2, 36);
        con.screen.printText("xxxxxxxxxxxxx");
    }

    FlightState s{};
    Console con;
    FakeMachine machine{con};
};

TEST_F(StallTest, WarningsByAngleOfAttack) {
    struct Case {
        int16_t slats;
        float altitudeFt;
        float alpha;
        const char* shown;  // row 2, columns 36 to 48
        int beeps;
        float pitchDrop;
        bool lost;
    };
    const Case cases[] = {
        {0, 3000.0f, 9.9f, "             ", 0, 0, false},
        {0, 3000.0f, 10.0f, "x BUFFETING x", 1, 0, false},
        {0, 3000.0f, 12.0f, "x BUFFETING x", 1, 0, false},
        {0, 3000.0f, 14.0f, "x   STALL   x", 4, 0, false},
        {0, 3000.0f, 17.0f, "x   STALL   x", 4, 0, false},
        {0, 3000.0f, 17.5f, "x   STALL   x", 4, 4, false},
        {0, 3000.0f, 18.0f, "x   STALL   x", 4, 4, false},
        {0, 3000.0f, 27.0f, "x   STALL   x", 4, 6, false},
        {0, 3000.0f, 27.1f, "x   STALL   x", 4, 6, true},
        {1, 3000.0f, 14.0f, "x BUFFETING x", 1, 0, false},
        {1, 3000.0f, 15.0f, "x   STALL   x", 4, 0, false},
        {2, 3000.0f, 18.0f, "x   STALL   x", 4, 0, false},
        {1, 3000.0f, 18.5f, "x   STALL   x", 4, 4, false},
        {1, 3000.0f, 28.0f, "x   STALL   x", 4, 7, false},
        {1, 3000.0f, 28.1f, "x   STALL   x", 4, 7, true},
        {0, 0.0f, 9.0f, "xxxxxxxxxxxxx", 0, 0, false},  // on the ground: checked, nothing to show
        {0, 0.0f, 16.0f, "x   STALL   x", 4, 0, false},
    };
    for (const Case& c : cases) {
        con.screen.setCursor(2, 36);
        con.screen.printText("xxxxxxxxxxxxx");
        machine.tones = 0;
        s.slatSetting = c.slats;
        s.altitudeFt = c.altitudeFt;
        s.angleOfAttack = c.alpha;
        s.pitchAngle = 10.0f;

        std::optional<Outcome> ending = checkStall(s, con);
        SCOPED_TRACE(testing::Message() << "slats " << c.slats << " alpha " << c.alpha << " at " << c.altitudeFt);
        EXPECT_EQ(screenText(con.screen, 2, 36, 48), c.shown);
        EXPECT_EQ(machine.tones, c.beeps);
        EXPECT_EQ(s.pitchAngle, 10.0f - c.pitchDrop);
        EXPECT_EQ(ending.has_value(), c.lost);
        if (ending) {
            EXPECT_EQ(*ending, Outcome::LowSpeedStall);
        }
        if (c.beeps > 0) {
            EXPECT_EQ(con.screen.attributeAt(2, 37), kBlinkingReverse);
        }
        EXPECT_EQ(con.screen.colour(), kNormal);
    }
}

TEST_F(StallTest, BlankingRestoresNormalCells) {
    s.angleOfAttack = 12.0f;
    ASSERT_FALSE(checkStall(s, con));
    s.angleOfAttack = 5.0f;
    ASSERT_FALSE(checkStall(s, con));
    for (int column = 36; column <= 48; ++column) {
        EXPECT_EQ(con.screen.characterAt(2, column), ' ');
        EXPECT_EQ(con.screen.attributeAt(2, column), kNormal);
    }
}

TEST(HighSpeedStall, MachLimitFallsWithLift) {
    struct Case {
        float mach;
        float liftCoefficient;
        bool lost;
    };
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

FlightState fastCruise(float mach, float liftCoefficient) {
    FlightState s{};
    initialiseConstants(s);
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
    std::optional<Outcome> ending = integrateFlight(s, con);
    ASSERT_TRUE(ending.has_value());
    EXPECT_EQ(*ending, Outcome::HighSpeedStall);
    EXPECT_GT(s.machDrag, 0.0f);            // the wave drag came first
    EXPECT_EQ(s.machNumber, 0.96f);         // nothing after the test ran
    EXPECT_EQ(s.liftCoefficient, 0.3f);
    EXPECT_EQ(s.altitudeM, 11000.0f);

    FlightState s2 = fastCruise(0.95f, 0.3f);
    EXPECT_FALSE(integrateFlight(s2, con));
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
