/*
 * Checks the engine rules one step at a time: exhaust heat, engine failure, fuel burn, and the
 * limits on N1 and reverse. The tests share a fixture with a fuelled aircraft and three running
 * engines. Each sets the fields that matter to its step, calls the step for one or more frames and
 * looks at what it left in FlightState. Where a table of cases runs on one state, the loop first
 * writes back the fields that the case before may have changed.
 */
#include "core/engines.h"

#include <gtest/gtest.h>

#include <string>

#include "core/initialise.h"

namespace trijet {
namespace {

class EnginesTest : public ::testing::Test {
protected:
    EnginesTest() {
        // Runs before the assignments below so that it cannot overwrite them.
        initialiseConstants(s);
        s.engine1Running = s.engine2Running = s.engine3Running = 1;
        s.fuelMass = 60000.0f;
        s.grossMass = 200000.0f;
        s.groundSpeedKnots = 0;
        s.failureScenario = 1;
    }

    FlightState s{};
};

TEST_F(EnginesTest, TemperatureFollowsN1AndHeight) {
    struct Case {
        int16_t n1;
        float altitudeFt;
        int16_t startTemp;
        int16_t expectedTemp;
    };
    // The change per frame is N1 - 98 - altitude / 3500, and the result is held between 0 and 600.
    // For 97 at 1750 ft it is 97 - 98 - 0.5 = -1.5. The change is rounded before it is added: -2
    // takes 10 to 8, while rounding the sum of 8.5 would give 9.
    const Case cases[] = {
        {25, 0.0f, 0, 0},           // idle: -73, held at 0
        {100, 0.0f, 0, 2},          // +2 per frame at sea level
        {100, 0.0f, 599, 600},      // clipped
        {108, 35000.0f, 300, 300},  // at 35000 ft 108 % is neutral
        {109, 35000.0f, 300, 301},
        {100, 1750.0f, 10, 12},     // +1.5 rounds away from zero
        {100, 5250.0f, 10, 11},     // +0.5
        {97, 1750.0f, 10, 8},       // -1.5
    };
    for (const Case& c : cases) {
        s.n1Setting = c.n1;
        s.altitudeFt = c.altitudeFt;
        s.exhaustTemp = c.startTemp;
        // Both figures start level, since they rise together until the temperature reaches its
        // limit.
        s.overheatTotal = c.startTemp;
        heatEngines(s);
        EXPECT_EQ(s.exhaustTemp, c.expectedTemp) << "N1 " << c.n1 << " at " << c.altitudeFt << " ft";
    }
}

TEST_F(EnginesTest, SustainedFullPowerReachesTheLimitAndThenDestroysEngineOne) {
    s.n1Setting = 100;
    // 0 means not seen yet, so each of the two variables keeps the first frame of its event.
    int firstAtLimit = 0;
    int engineLost = 0;
    for (int frame = 1; frame <= 800; ++frame) {
        const bool atLimit = heatEngines(s);
        if (firstAtLimit == 0 && atLimit) firstAtLimit = frame;
        if (engineLost == 0 && s.engine1Running == 0) engineLost = frame;
    }
    countRunningEngines(s);
    // The heat rises by 2 a frame. Frame 300 reaches exactly 600 and does not count yet; frame 301
    // would pass it and does. The overheat total is not clipped at 600: it is 1500 after frame 750
    // and 1502 after frame 751, when engine one stops, and it goes on to 1600 by frame 800.
    EXPECT_EQ(firstAtLimit, 301);
    EXPECT_EQ(engineLost, 751);
    EXPECT_EQ(s.engine2Running, 1);
    EXPECT_EQ(s.engine3Running, 1);
    EXPECT_EQ(s.runningEngines, 2);
    EXPECT_EQ(s.exhaustTemp, 600);
    EXPECT_EQ(s.overheatTotal, 1600);
}

TEST_F(EnginesTest, OverheatNeverRestartsAStoppedEngineAndSaturates) {
    s.engine1Running = 0;
    s.n1Setting = 110;
    s.exhaustTemp = 600;
    // N1 110 adds 12, and 32760 + 12 would pass 32767, the largest int16_t, so the total has to
    // stop there.
    s.overheatTotal = 32760;
    EXPECT_TRUE(heatEngines(s));
    EXPECT_EQ(s.engine1Running, 0);
    EXPECT_EQ(s.overheatTotal, 32767);

    // Cooling below zero resets both figures together.
    s.n1Setting = 25;
    // At N1 25 the change is -73, so 50 falls below zero within one frame.
    s.exhaustTemp = 50;
    EXPECT_FALSE(heatEngines(s));
    EXPECT_EQ(s.exhaustTemp, 0);
    EXPECT_EQ(s.overheatTotal, 0);
}

TEST_F(EnginesTest, FailureScenariosStopEngineOneAboveSeventyPercent) {
    struct Case {
        int16_t scenario;
        int16_t n1;
        int16_t frames;
        float altitudeFt;
        bool fails;
    };
    // Scenario 15 waits for the elapsed frames to pass the failure time, 10 for the low altitude
    // limit and 5 for the high one. Scenario 7 leaves the engine running even with all three
    // exceeded.
    const Case cases[] = {
        {15, 71, 31, 0.0f, true},
        {15, 70, 31, 0.0f, false},     // N1 not above 70
        {15, 100, 30, 0.0f, false},    // time not yet past
        {10, 100, 0, 5001.0f, true},
        {10, 100, 0, 5000.0f, false},  // at the limit, not above
        {5, 100, 0, 20001.0f, true},
        {5, 100, 0, 19000.0f, false},
        {5, 100, 0, 6000.0f, false},   // the low limit belongs to scenario 10
        {7, 110, 500, 30000.0f, false},
    };
    for (const Case& c : cases) {
        // The case before may have stopped engine one.
        s.engine1Running = s.engine2Running = s.engine3Running = 1;
        s.failureScenario = c.scenario;
        s.failureTime = 30;
        s.failureAltitudeLow = 5000;
        s.failureAltitudeHigh = 20000;
        s.n1Setting = c.n1;
        s.elapsedFrames = c.frames;
        s.altitudeFt = c.altitudeFt;
        failEngineOne(s);
        EXPECT_EQ(s.engine1Running, c.fails ? 0 : 1) << "scenario " << c.scenario << " N1 " << c.n1;
        EXPECT_EQ(s.engine2Running + s.engine3Running, 2);
    }
}

TEST_F(EnginesTest, FuelFlowComesFromThePreviousThrustAndMach) {
    struct Case {
        float thrust;
        float mach;
        float reverseFactor;
        int16_t reverseSelected;
        float flow;  // kg/h
    };
    // Flow is positive for reverse thrust too, and the reverse factor is divided out. In the
    // second case 21937.5 / 702000 x 26477.06 = 827.41, and dividing by 0.5 gives 1654.82.
    const Case cases[] = {
        {702000.0f, 0.0f, 1.0f, 0, 26477.06f},
        {-21937.5f, 0.0f, 0.5f, 1, 1654.82f},
        {300000.0f, 0.8f, 1.0f, 0, 18409.79f},
        {0.0f, 0.0f, 1.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // burnFuel takes the burn from both masses, so each case needs them restored.
        s.grossMass = 200000.0f;
        s.fuelMass = 60000.0f;
        s.thrust = c.thrust;
        s.machNumber = c.mach;
        s.reverseFactor = c.reverseFactor;
        s.reverseSelected = c.reverseSelected;
        burnFuel(s);
        EXPECT_NEAR(s.fuelFlow, c.flow, 0.05f) << "thrust " << c.thrust;
        // Flow is per hour and a frame burns one second's worth.
        float burn = c.flow / 3600.0f;
        EXPECT_NEAR(s.fuelMass, 60000.0f - burn, 0.01f);
        EXPECT_NEAR(s.grossMass, 200000.0f - burn, 0.02f);
        EXPECT_FLOAT_EQ(s.weight, FlightState::gravity * s.grossMass);
    }
}

TEST_F(EnginesTest, EnginesStopBelowTwoHundredKilograms) {
    s.fuelMass = 200.0f;
    EXPECT_FALSE(stopEnginesWhenDry(s));
    EXPECT_EQ(s.engine1Running + s.engine2Running + s.engine3Running, 3);

    s.fuelMass = 199.9f;
    EXPECT_TRUE(stopEnginesWhenDry(s));
    EXPECT_EQ(s.engine1Running + s.engine2Running + s.engine3Running, 0);

    // A restart by the pilot lasts only until the next frame.
    s.engine2Running = 1;
    stopEnginesWhenDry(s);
    EXPECT_EQ(s.engine2Running, 0);
}

TEST_F(EnginesTest, TheBurnCanTakeTheFuelBelowTheLimitInTheSameFrame) {
    s.thrust = 702000.0f;  // 7.35 kg in this frame
    s.fuelMass = 205.0f;
    burnFuel(s);
    // 205 - 7.35 leaves 197.65 kg. The check sees this only when it runs after the burn.
    EXPECT_TRUE(stopEnginesWhenDry(s));
}

TEST_F(EnginesTest, N1IsHeldAtIdleInBothDirections) {
    struct Case {
        int16_t setting;
        int16_t expectedSetting;
        int16_t expectedDisplay;
    };
    // The sign marks reverse and only the size is held at 25 or more, so -15 becomes -25. The
    // display takes the size without the sign.
    const Case cases[] = {
        {25, 25, 25}, {20, 25, 25}, {-15, -25, 25}, {-25, -25, 25},
        {-35, -35, 35}, {26, 26, 26}, {100, 100, 100}, {-110, -110, 110},
        {0, 25, 25},  // 0 has no sign of its own: forward idle, never a setting of 0
    };
    for (const Case& c : cases) {
        s.n1Setting = c.setting;
        holdN1AtIdle(s);
        EXPECT_EQ(s.n1Setting, c.expectedSetting) << c.setting;
        EXPECT_EQ(s.n1Display, c.expectedDisplay) << c.setting;
    }
}

TEST_F(EnginesTest, ReverseEndsBelowFifteenKnots) {
    s.n1Setting = -80;
    s.reverseFactor = 0.5f;
    s.reverseSelected = 1;

    s.groundSpeedKnots = 15;
    EXPECT_FALSE(cancelReverseWhenSlow(s));
    EXPECT_EQ(s.reverseSelected, 1);
    EXPECT_EQ(s.n1Setting, -80);

    // The limit is strict: 15 knots keeps reverse, 14 ends it. The selection, N1 and the factor
    // must return to forward idle together.
    s.groundSpeedKnots = 14;
    EXPECT_TRUE(cancelReverseWhenSlow(s));
    EXPECT_EQ(s.reverseSelected, 0);
    EXPECT_EQ(s.n1Setting, 25);
    EXPECT_EQ(s.reverseFactor, 1.0f);
    // The result reports the change and not the low speed, so a second call at 14 knots returns
    // false.
    EXPECT_FALSE(cancelReverseWhenSlow(s)) << "once";
}

}  // namespace
}  // namespace trijet
