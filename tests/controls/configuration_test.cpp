/*
 * Calls updateConfiguration frame by frame and checks what it makes of mass, speed, flaps, slats
 * and gear lever: reference speeds, lift and drag coefficients, speed calls with their beeps, and
 * the panel's readouts. The flap and slat settings are compared with the last ones kept in the
 * state, so coefficients and pointers follow a change and otherwise stay. The gear moves one step
 * a call towards its lever. FakeMachine counts the beeps as tones.
 */
#include "controls/configuration.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/scanner.h"
#include "core/initialise.h"
#include "cycle/frame.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

class ConfigurationTest : public ::testing::Test {
protected:
    ConfigurationTest() {
        initialiseConstants(s);
        s.grossMass = 200000.0f;
        s.runningEngines = 3;
        // Keeps the take-off clearance and its beep out of the other tests; the clearance test
        // sets it back to 0.
        s.checksComplete = 1;
        s.framePhase = 1;
        // The panel's start: both pointers at row 3, the gear down.
        con.screen.setCursor(3, 72);
        // Character 0x11 is a triangle pointing left, for the slats in column 72; 0x10 points
        // right, for the flaps in column 77.
        con.screen.printText("\x11");
        con.screen.setCursor(3, 77);
        con.screen.printText("\x10");
    }

    // Which rows of a pointer column hold the pointer character.
    std::string pointerRows(int column, char pointer, int firstRow, int lastRow) const {
        std::string rows;
        for (int row = firstRow; row <= lastRow; ++row) {
            // The rows are joined without a gap, so one digit means one pointer. An old pointer
            // left standing in row 3 beside a new one in row 4 would give "34".
            if (con.screen.characterAt(row, column) == static_cast<uint8_t>(pointer)) rows += std::to_string(row);
        }
        return rows;
    }

    FlightState s{};
    Console con;
    // Must stay below con, which it is built with: members are constructed in the order they are
    // declared.
    FakeMachine m{con};
};

TEST_F(ConfigurationTest, ReferenceSpeedsFollowTheMassAndTheEnginesRunning) {
    struct Case {
        float mass;
        int16_t running;
        int16_t v1, vr, v2, vat;
    };
    // V1 is VR less 7 but at most 160, and V2 is VR plus 8. VAT rises by 5 for each engine
    // stopped: 143 with three running, 148 with two, 143 + 15 = 158 with none.
    const Case cases[] = {
        {250000.0f, 3, 160, 172, 180, 160},  // V1 held at 160, not 165
        {200000.0f, 3, 146, 153, 161, 143},
        {200000.0f, 2, 146, 153, 161, 148},
        {200000.0f, 0, 146, 153, 161, 158},
        {130000.0f, 3, 115, 122, 130, 115},
    };
    for (const Case& c : cases) {
        s.grossMass = c.mass;
        s.runningEngines = c.running;
        updateConfiguration(s, con);
        EXPECT_EQ(s.speedV1, c.v1) << c.mass;
        EXPECT_EQ(s.speedVR, c.vr) << c.mass;
        EXPECT_EQ(s.speedV2, c.v2) << c.mass;
        EXPECT_EQ(s.speedVat, c.vat) << c.mass << " " << c.running;
    }
}

TEST_F(ConfigurationTest, SpeedCallAndItsBeepsAt200Tons) {
    struct Case {
        int16_t iasFrom, iasTo;
        int16_t flaps, ils;
        float altitudeFt, mach;
        const char* call;
        int beeps;
    };
    // At 200 tons V1 is 146, VR 153, V2 161 and VAT 143, and each call covers a few knots around
    // its speed. The first seven ranges join up from 135 to 175, so both edges of each call are
    // tested. The limit changes at 24000 ft: below it 381 kt is too fast and Mach is ignored, from
    // there on 381 kt passes and Mach above 0.88 gives the call.
    const Case cases[] = {
        {135, 139, 3, 0, 0, 0, "    ", 0},  {140, 147, 3, 0, 0, 0, "V 1 ", 1},
        {148, 150, 3, 0, 0, 0, "    ", 0},  {151, 157, 3, 0, 0, 0, "V R ", 2},
        {158, 159, 3, 0, 0, 0, "    ", 0},  {160, 168, 3, 0, 0, 0, "V 2 ", 3},
        {169, 175, 3, 0, 0, 0, "    ", 0},
        // Other flaps: only V 1 of the take-off calls.
        {140, 147, 0, 0, 0, 0, "V 1 ", 1},  {151, 168, 1, 0, 0, 0, "    ", 0},
        // ILS display on: only V AT, with flaps 7 (VAT 143).
        {140, 141, 7, 1, 0, 0, "    ", 0},  {142, 147, 7, 1, 0, 0, "V AT", 0},
        {148, 150, 7, 1, 0, 0, "    ", 0},  {140, 168, 3, 1, 0, 0, "    ", 0},
        // The limits win over everything.
        {381, 381, 3, 0, 23999, 0.5f, "V MO", 0}, {380, 380, 3, 0, 23999, 0.5f, "    ", 0},
        {381, 381, 3, 0, 24000, 0.88f, "    ", 0}, {150, 150, 3, 0, 24000, 0.89f, "M MO", 0},
        {152, 152, 3, 0, 23999, 0.95f, "V R ", 2},
    };
    for (const Case& c : cases) {
        for (int16_t ias = c.iasFrom; ias <= c.iasTo; ++ias) {
            s.indicatedAirspeed = ias;
            s.flapSetting = s.lastFlapSetting = c.flaps;  // no configuration change here
            s.ilsMode = c.ils;
            s.altitudeFt = c.altitudeFt;
            s.machNumber = c.mach;
            con.screen.setCursor(12, 23);
            // The x's show which cells the call writes and which it leaves.
            con.screen.printText("xxxx");
            m.tones = 0;
            updateConfiguration(s, con);
            std::string expected = c.call;
            // "V 1 " leaves the fourth cell alone and reads "V 1x", while "V AT" and the four
            // blanks of no call write all four.
            if (expected.back() == ' ' && expected != "    ") expected.back() = 'x';  // three cells written
            EXPECT_EQ(screenText(con.screen, 12, 23, 26), expected) << ias << " flaps " << c.flaps;
            EXPECT_EQ(m.tones, c.beeps) << ias << " flaps " << c.flaps;
        }
    }
}

TEST_F(ConfigurationTest, CoefficientsOfAFlapAndSlatSetting) {
    struct Case {
        int16_t flaps, slats;
        int16_t liftBase, liftCurvature, configDrag, highAlphaDrag, stallAngle;
    };
    // Each row differs from the one before, because an unchanged setting is not recomputed. The
    // clean wing {0, 0} must therefore not come first: it equals the start, and nothing would be
    // worked out.
    const Case cases[] = {
        {2, 0, 40, 337, 29, 373, 9},
        {3, 1, 50, 76, 42, 113, 15},
        {7, 1, 130, 84, 94, 273, 10},
        {0, 0, 20, 333, 16, 333, 10},  // back to the clean wing
        {0, 2, 20, 53, 26, 36, 20},
    };
    for (const Case& c : cases) {
        s.flapSetting = c.flaps;
        s.slatSetting = c.slats;
        updateConfiguration(s, con);
        EXPECT_EQ(s.liftBase, c.liftBase) << c.flaps << "," << c.slats;
        EXPECT_EQ(s.liftCurvature, c.liftCurvature) << c.flaps << "," << c.slats;
        EXPECT_EQ(s.configDrag, c.configDrag) << c.flaps << "," << c.slats;
        EXPECT_EQ(s.highAlphaDrag, c.highAlphaDrag) << c.flaps << "," << c.slats;
        EXPECT_EQ(s.stallAngle, c.stallAngle) << c.flaps << "," << c.slats;
        EXPECT_EQ(s.lastFlapSetting, c.flaps);
        EXPECT_EQ(s.lastSlatSetting, c.slats);
    }
}

TEST_F(ConfigurationTest, CoefficientsStayUntilASettingChanges) {
    s.liftBase = 99;  // not what flaps 0 and slats 0 give: proves nothing is recomputed
    updateConfiguration(s, con);
    EXPECT_EQ(s.liftBase, 99);
    // The flap readout is also written on a change alone, so its cells are still blank.
    EXPECT_EQ(screenText(con.screen, 9, 77, 80), "    ");
}

TEST_F(ConfigurationTest, FlapReadoutAndPointerRowsOutAndBackIn) {
    s.slatSetting = 1;
    updateConfiguration(s, con);
    EXPECT_EQ(pointerRows(72, '\x11', 3, 5), "4");
    EXPECT_EQ(pointerRows(77, '\x10', 3, 7), "3");  // slats alone: the flap pointer redrawn where it was

    struct Step {
        int16_t flaps;
        const char* readout;
        const char* row;
    };
    // 0xF8 is the degree sign in the PC character set. Eight settings share five rows, so the
    // pointer can stay put while the readout changes: settings 1 to 3 stand in row 4, 5 and 6 in
    // row 6.
    const Step out[] = {{1, ": 5\xF8", "4"}, {2, ":10\xF8", "4"}, {3, ":15\xF8", "4"}, {4, ":30\xF8", "5"},
                        {5, ":40\xF8", "6"}, {6, ":45\xF8", "6"}, {7, ":60\xF8", "7"}};
    for (const Step& step : out) {
        s.flapSetting = step.flaps;
        updateConfiguration(s, con);
        EXPECT_EQ(screenText(con.screen, 9, 77, 80), step.readout) << step.flaps;
        EXPECT_EQ(pointerRows(77, '\x10', 3, 7), step.row) << step.flaps;
    }
    // The way back in must give the same row for each setting and erase the pointer below as it
    // climbs.
    const Step in[] = {{6, ":45\xF8", "6"}, {5, ":40\xF8", "6"}, {4, ":30\xF8", "5"}, {3, ":15\xF8", "4"},
                       {2, ":10\xF8", "4"}, {1, ": 5\xF8", "4"}, {0, ": 0\xF8", "3"}};
    for (const Step& step : in) {
        s.flapSetting = step.flaps;
        updateConfiguration(s, con);
        EXPECT_EQ(screenText(con.screen, 9, 77, 80), step.readout) << step.flaps;
        EXPECT_EQ(pointerRows(77, '\x10', 3, 7), step.row) << step.flaps;
        EXPECT_EQ(con.screen.attributeAt(9, 78), kNormal);
    }
    s.slatSetting = 2;
    updateConfiguration(s, con);
    EXPECT_EQ(pointerRows(72, '\x11', 3, 5), "5");
    // From 2 straight to 0 the pointer skips row 4, so the old one has to be erased two rows away.
    s.slatSetting = 0;
    updateConfiguration(s, con);
    EXPECT_EQ(pointerRows(72, '\x11', 3, 5), "3");
}

TEST_F(ConfigurationTest, GearTravelsAStepAFrameAndReversesMidway) {
    s.gearLever = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        updateConfiguration(s, con);
        EXPECT_EQ(s.gearPosition, 12 - frame);
        // Character 0x12, an arrow up and down, stands while the gear travels. "UP" appears in the
        // twelfth frame, when the position reaches 0.
        EXPECT_EQ(screenText(con.screen, 11, 78, 79), frame < 12 ? " \x12" : "UP") << frame;
    }
    // One frame more at the stop must not take the position below 0.
    updateConfiguration(s, con);
    EXPECT_EQ(s.gearPosition, 0);

    s.gearLever = 1;
    for (int frame = 1; frame <= 5; ++frame) updateConfiguration(s, con);
    EXPECT_EQ(s.gearPosition, 5);
    EXPECT_EQ(screenText(con.screen, 11, 78, 79), " \x12");
    s.gearLever = 0;
    for (int frame = 1; frame <= 5; ++frame) updateConfiguration(s, con);
    EXPECT_EQ(s.gearPosition, 0);
    EXPECT_EQ(screenText(con.screen, 11, 78, 79), "UP");

    // Down again after five frames of travel up: from 7 back to 12 in five frames.
    s.gearPosition = 12;
    for (int frame = 1; frame <= 5; ++frame) updateConfiguration(s, con);
    EXPECT_EQ(s.gearPosition, 7);
    s.gearLever = 1;
    // Four frames reach 11, still travelling; the fifth gives 12 and "DN".
    for (int frame = 1; frame <= 4; ++frame) updateConfiguration(s, con);
    EXPECT_EQ(screenText(con.screen, 11, 78, 79), " \x12");
    updateConfiguration(s, con);
    EXPECT_EQ(s.gearPosition, 12);
    EXPECT_EQ(screenText(con.screen, 11, 78, 79), "DN");
}

TEST_F(ConfigurationTest, ClearanceInEverySixthFrameUntilTheFirstCommand) {
    s.checksComplete = 0;
    s.framePhase = 0;
    const std::string clearance = "TAKE OFF CHECKS COMPLETE - CLEARED FOR TAKE OFF!";
    std::string shownIn;
    for (int frame = 1; frame <= 30; ++frame) {
        advanceRotor(s);
        con.screen.setCursor(25, 2);
        // Wiped before each call, so a message left from an earlier frame is not counted again.
        con.screen.printText(std::string(clearance.size(), ' '));
        m.tones = 0;
        updateConfiguration(s, con);
        if (screenText(con.screen, 25, 2, 1 + static_cast<int>(clearance.size())) == clearance) {
            shownIn += std::to_string(frame) + " ";
            EXPECT_EQ(m.tones, 1);
            EXPECT_EQ(con.screen.attributeAt(25, 2), kReverse);
            EXPECT_EQ(con.screen.colour(), kNormal);
        }
        // A key without a pair in frame 13 is the first command section.
        if (frame == 13) clearFirstCommandStatus(s, con);
    }
    EXPECT_EQ(shownIn, "6 12 ");
}

}  // namespace
}  // namespace trijet
