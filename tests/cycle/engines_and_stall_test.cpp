/*
 * Calls the engine step and the stall check directly on a state set by hand, outside any frame.
 * runEnginesAndFuel() draws on a bare screen, while checkStall() gets a whole console because it
 * also sounds tones. State and screen last from one call to the next within a test, and several
 * tests depend on that: they call once to set the scene, change a value and call again.
 */
#include "cycle/engines_and_stall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engines.h"
#include "core/initialise.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

class EnginesStep : public ::testing::Test {
protected:
    EnginesStep() {
        // The constants come first, so that the values below replace whatever it sets.
        initialiseConstants(s);
        s.engine1Running = s.engine2Running = s.engine3Running = 1;
        s.fuelMass = 60000.0f;
        s.grossMass = 200000.0f;
        s.n1Setting = 60;
        s.groundSpeedKnots = 100;
    }

    FlightState s{};
    TextScreen screen;
};

// The readouts' frame cleans the overheat mark off in every frame; here the mark stands alone.
TEST_F(EnginesStep, TheOverheatMarkShowsWhileTheTemperatureIsAtItsLimit) {
    s.n1Setting = 100;
    s.exhaustTemp = 598;
    runEnginesAndFuel(s, screen);
    EXPECT_EQ(screenText(screen, 1, 56, 56), " ");
    runEnginesAndFuel(s, screen);
    EXPECT_EQ(screenText(screen, 1, 56, 56), "*");
    EXPECT_EQ(screen.attributeAt(1, 56), kNormal);
}

// The limit is 200: exactly 200.0 still shows as 0.2, that is 200 / 1000, and 199.9 counts as
// empty. With fuel burnt in the first call the figure would slip below the limit too early.
TEST_F(EnginesStep, DryTanksShowEmptyAndFreezeTheMassAndFlowFigures) {
    s.thrust = 0.0f;  // nothing burnt
    s.fuelMass = 200.0f;
    runEnginesAndFuel(s, screen);
    EXPECT_EQ(screenText(screen, 3, 13, 17), "  0.2");  // the fuel figure, not EMPTY
    EXPECT_EQ(s.runningEngines, 3);
    // Kept as text, to compare after the mass has changed.
    const std::string mass = screenText(screen, 2, 13, 17);

    s.fuelMass = 199.9f;
    // A redrawn figure would now differ from the saved one, so equal text proves that the field
    // was left alone.
    s.grossMass = 150000.0f;
    runEnginesAndFuel(s, screen);
    EXPECT_EQ(screenText(screen, 3, 13, 17), "EMPTY");
    EXPECT_EQ(screenText(screen, 2, 13, 17), mass);
    EXPECT_EQ(s.runningEngines, 0);
    EXPECT_EQ(screenText(screen, 10, 54, 56), " SD");
    EXPECT_EQ(screenText(screen, 11, 59, 64), " 3 OUT");
}

TEST_F(EnginesStep, TheReverseLabelGoesInTheGaugesColour) {
    s.n1Setting = -80;
    s.reverseFactor = 0.5f;
    s.reverseSelected = 1;
    // Printed by the test, so the step has only to leave it or blank it: it stays at 15 knots and
    // goes at 14.
    screen.printAt(12, 57, " REVERSE ");

    s.groundSpeedKnots = 15;
    runEnginesAndFuel(s, screen);
    EXPECT_EQ(screenText(screen, 12, 57, 65), " REVERSE ");

    s.groundSpeedKnots = 14;
    runEnginesAndFuel(s, screen);
    EXPECT_EQ(screenText(screen, 12, 57, 65), "         ");
    // Blanked between the N1 figures and the pointers, which are drawn in Bright.
    EXPECT_EQ(screen.attributeAt(12, 57), kBright);
    EXPECT_EQ(screen.colour(), kNormal);
}

class StallStep : public ::testing::Test {
protected:
    StallStep() {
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

// Without slats the buffet starts at 10 degrees, the stall at 14, and the aircraft is lost above
// 27; with slats at 1 the stall starts at 15 and the loss comes above 28. The drops in the table
// equal the whole part of a quarter of the angle: 27 / 4 = 6.75 gives 6, and 28 / 4 gives 7.
TEST_F(StallStep, WarningsByAngleOfAttack) {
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
        // The marks, the tone count and the pitch are all changed by checkStall(), so each case
        // sets them again.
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
        // Exact comparison works because the drops are whole degrees.
        EXPECT_EQ(s.pitchAngle, 10.0f - c.pitchDrop);
        EXPECT_EQ(ending.has_value(), c.lost);
        if (ending) {
            EXPECT_EQ(*ending, Outcome::LowSpeedStall);
        }
        if (c.beeps > 0) {
            // Column 37 is the first cell of the warning; the marks beside it keep their own
            // attribute.
            EXPECT_EQ(con.screen.attributeAt(2, 37), kBlinkingReverse);
        }
        EXPECT_EQ(con.screen.colour(), kNormal);
    }
}

// The first call leaves blinking reverse cells behind. The second must reset their attributes as
// well as their characters, or the blanks would go on blinking.
TEST_F(StallStep, BlankingRestoresNormalCells) {
    s.angleOfAttack = 12.0f;
    ASSERT_FALSE(checkStall(s, con));
    s.angleOfAttack = 5.0f;
    ASSERT_FALSE(checkStall(s, con));
    for (int column = 36; column <= 48; ++column) {
        EXPECT_EQ(con.screen.characterAt(2, column), ' ');
        EXPECT_EQ(con.screen.attributeAt(2, column), kNormal);
    }
}


// The beeps wait, and a wait shows the screen and may look at the flight: the nose drops only
// once they have sounded.
TEST_F(StallStep, TheNoseDropsAfterTheBeeps) {
    // Reads the pitch through a reference to the live state, so each entry is the value at the
    // moment of that tone.
    class PitchAtEachTone : public FakeMachine {
    public:
        PitchAtEachTone(Console& con, const FlightState& s) : FakeMachine(con), s_(s) {}
        void tone() override { pitches.push_back(s_.pitchAngle); }
        std::vector<float> pitches;

    private:
        const FlightState& s_;
    };
    // Made after the fixture's own machine on the same console; the test needs checkStall() to
    // sound its tones on this one.
    PitchAtEachTone tones(con, s);
    s.angleOfAttack = 20.0f;
    checkStall(s, con);
    // All four tones find the pitch still at 10; the drop of 20 / 4 = 5 shows only after the call.
    EXPECT_EQ(tones.pitches, std::vector<float>(4, 10.0f));
    EXPECT_EQ(s.pitchAngle, 5.0f);
}

}  // namespace
}  // namespace trijet
