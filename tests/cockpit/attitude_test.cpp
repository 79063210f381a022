#include "cockpit/attitude.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/initialise.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::screenText;

constexpr char kBar = '\x16';
constexpr int kSegmentColumns[] = {32, 38, 46, 52};

class AttitudeTest : public ::testing::Test {
protected:
    AttitudeTest() {
        initialiseConstants(s);
        // The horizon as the panel draws it, level at row 7.
        for (int column : kSegmentColumns) put(7, column, std::string(1, kBar));
    }

    void put(int row, int column, const std::string& text) {
        con.screen.setCursor(row, column);
        con.screen.printText(text);
    }

    // The row of the bar in each segment column (0: none); fails on more than one.
    std::array<int, 4> barRows() const {
        std::array<int, 4> rows{};
        for (int i = 0; i < 4; ++i) {
            for (int row = 1; row <= kRows; ++row) {
                if (con.screen.characterAt(row, kSegmentColumns[i]) != uint8_t(kBar)) continue;
                EXPECT_EQ(rows[i], 0) << "two bars in column " << kSegmentColumns[i];
                rows[i] = row;
            }
        }
        return rows;
    }

    FlightState s{};
    Console con;
};

TEST_F(AttitudeTest, HorizonSegmentsFollowPitchAndBank) {
    struct Case {
        float pitch, bank;
        std::array<int, 4> rows;  // columns 32, 38, 46, 52; 0: not drawn
    };
    const Case cases[] = {
        {0.0f, 0.0f, {7, 7, 7, 7}},
        {2.5f, 0.0f, {7, 7, 7, 7}},    // 14 half rows
        {5.0f, 0.0f, {8, 8, 8, 8}},    // 15 half rows, rounded up
        {0.0f, 25.0f, {9, 8, 6, 5}},   // right bank: left side down
        {0.0f, -10.0f, {6, 6, 7, 7}},
        {-6.0f, 0.0f, {6, 6, 6, 6}},   // nose down moves the horizon up
        {27.0f, 0.0f, {11, 11, 11, 11}},
        {33.0f, 0.0f, {12, 0, 0, 12}},  // only the outer pair still inside the box
        {36.0f, 0.0f, {0, 0, 0, 0}},
        {-33.0f, 0.0f, {1, 0, 0, 1}},
        {30.0f, 25.0f, {0, 0, 11, 10}},  // the left pair leaves the box first
    };
    for (const Case& c : cases) {
        FlightState level = s;
        TextScreen panel = con.screen;
        s.pitchAngle = c.pitch;
        s.bankAngle = c.bank;
        updateAttitudeReadouts(s, con.screen);
        EXPECT_EQ(barRows(), c.rows) << "pitch " << c.pitch << " bank " << c.bank;
        EXPECT_EQ(con.screen.attributeAt(7, 32), kNormal);
        s = level;
        con.screen = panel;
    }
}

TEST_F(AttitudeTest, AHiddenSegmentKeepsItsRowAndComesBack) {
    s.pitchAngle = 27.0f;
    updateAttitudeReadouts(s, con.screen);
    s.pitchAngle = 33.0f;  // inner segments erased at row 11
    updateAttitudeReadouts(s, con.screen);
    EXPECT_EQ(s.horizonRow2, 11);
    EXPECT_EQ(s.horizonRow3, 11);
    EXPECT_EQ(s.horizonCentreRow, 24);
    s.pitchAngle = 36.0f;
    updateAttitudeReadouts(s, con.screen);
    EXPECT_EQ(barRows(), (std::array<int, 4>{0, 0, 0, 0}));
    s.pitchAngle = 0.0f;
    updateAttitudeReadouts(s, con.screen);
    EXPECT_EQ(barRows(), (std::array<int, 4>{7, 7, 7, 7}));
}

TEST_F(AttitudeTest, PitchAndBankReadoutsWithTheirArrows) {
    struct Case {
        float pitch, bank;
        const char* pitchCells;  // row 1, columns 35 to 40
        const char* bankCells;   // row 1, columns 43 to 46
    };
    const Case cases[] = {
        {0.0f, 0.0f, "  0.0 ", "  0/"},
        {2.5f, 0.0f, "  2.5\x18", "  0/"},
        {-12.34f, -10.0f, " 12.3\x19", "\x1B" "10/"},
        {0.0f, 25.0f, "  0.0 ", "\x1A" "25/"},
        {5.0f, 3.0f, "  5.0\x18", "\x1A 3/"},
    };
    for (const Case& c : cases) {
        s.pitchAngle = c.pitch;
        s.bankAngle = c.bank;
        updateAttitudeReadouts(s, con.screen);
        EXPECT_EQ(screenText(con.screen, 1, 35, 40), c.pitchCells) << c.pitch;
        EXPECT_EQ(screenText(con.screen, 1, 43, 46), c.bankCells) << c.bank;
        for (int column : {35, 40, 43, 46}) EXPECT_EQ(con.screen.attributeAt(1, column), kBright) << column;
    }
    EXPECT_EQ(con.screen.colour(), kNormal);
}

TEST_F(AttitudeTest, SteeringShowsOnlyRollingLevelWithTheGearDown) {
    struct Case {
        float altitudeFt, pitch;
        int16_t gear;
        float steering;
        const char* figure;  // row 12, columns 49 to 51
        const char* arrow;   // row 2, columns 43 and 44
    };
    const Case cases[] = {
        {0.0f, 0.0f, 12, 0.5f, "0.5", "\x1Ay"},
        {0.0f, 0.0f, 12, -3.0f, "3.0", "\x1By"},
        {0.0f, 0.0f, 12, 0.0f, "0.0", "  "},
        {0.0f, 0.0f, 6, 2.0f, "   ", "\x1Ay"},  // gear not locked: figure blanked, arrow shown
        {0.0f, 2.5f, 12, 2.0f, "   ", "xy"},     // nose lifting: figure blanked, arrow kept
        {0.0f, -1.0f, 12, 2.0f, "   ", "xy"},
        {0.0f, 6.0f, 12, 2.0f, "9.9", "xy"},     // rotated: both kept
        {100.0f, 0.0f, 12, 2.0f, "9.9", "xy"},   // airborne: both kept
    };
    for (const Case& c : cases) {
        put(12, 49, "9.9");
        put(2, 43, "xy");
        s.altitudeFt = c.altitudeFt;
        s.pitchAngle = c.pitch;
        s.gearPosition = c.gear;
        s.steering = c.steering;
        updateAttitudeReadouts(s, con.screen);
        EXPECT_EQ(screenText(con.screen, 12, 49, 51), c.figure) << c.altitudeFt << " " << c.pitch << " " << c.gear;
        EXPECT_EQ(screenText(con.screen, 2, 43, 44), c.arrow) << c.altitudeFt << " " << c.pitch << " " << c.gear;
        EXPECT_EQ(con.screen.attributeAt(12, 49), kNormal);
        EXPECT_EQ(con.screen.attributeAt(2, 43), kNormal);
    }
}

}  // namespace
}  // namespace trijet
