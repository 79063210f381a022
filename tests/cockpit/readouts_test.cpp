/*
 * Checks the in-flight readouts: each test sets fields of the flight state, calls one or more show
 * functions and reads the cells back from the screen. Pointers remember where they were last drawn
 * in the state, and the next call erases them there, so several tests run their cases on one state
 * and screen on purpose. Old text is often planted first, to tell a cell that was blanked or
 * rewritten from one that was left alone. Rows and columns count from 1.
 */
#include "cockpit/readouts.h"

#include <gtest/gtest.h>

#include <string>

#include "core/initialise.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::screenText;

constexpr char kSun = '\x0F';

// A new fixture is built for each test, so cases within one test share state and screen while
// separate tests do not. The starting marker positions come from initialiseConstants.
class ReadoutsTest : public ::testing::Test {
protected:
    ReadoutsTest() { initialiseConstants(s); }

    void put(int row, int column, const std::string& text) {
        con.screen.setCursor(row, column);
        con.screen.printText(text);
    }

    // How many cells of rows first..last, columns left..right hold c.
    int count(char c, int first, int last, int left, int right) const {
        // Each comparison adds 1 or 0 to the count, and both ends of the row and column ranges are
        // included.
        int n = 0;
        for (int row = first; row <= last; ++row) {
            for (int column = left; column <= right; ++column) n += con.screen.characterAt(row, column) == uint8_t(c);
        }
        return n;
    }

    FlightState s{};
    Console con;
};

// The positions fit an ellipse about (49, 40) with radii 9 and 4: heading 45 gives x = 49 + 6.4,
// rounded to 55, and y = 40 - 2.8, rounded to 37. The cells fit row = y / 2 and column = x * 5 /
// 8, rounded with halves up, so (55, 37) lands in row 19, column 34.
TEST_F(ReadoutsTest, CompassPointerRunsOnItsEllipseAndErasesItsLastCell) {
    struct Case {
        int16_t heading;
        int16_t x, y;
        int row, column;
    };
    const Case cases[] = {
        {0, 49, 36, 18, 31},   {45, 55, 37, 19, 34},  {90, 58, 40, 20, 36},  {135, 55, 43, 22, 34},
        {180, 49, 44, 22, 31}, {225, 43, 43, 22, 27}, {270, 40, 40, 20, 25}, {315, 43, 37, 19, 27},
    };
    // The sun is drawn by hand where the state says it already stands, so that the first call has
    // something to erase.
    put(21, 26, std::string(1, kSun));  // the start cell (41, 42)
    for (const Case& c : cases) {
        s.headingDisplay = c.heading;
        showPointers(s, con.screen);
        EXPECT_EQ(s.compassPointerX, c.x) << c.heading;
        EXPECT_EQ(s.compassPointerY, c.y) << c.heading;
        EXPECT_EQ(con.screen.characterAt(c.row, c.column), kSun) << c.heading;
        EXPECT_EQ(con.screen.attributeAt(c.row, c.column), kNormal);
        // The counted area holds every cell the pointer visits in this test, so a count of 2 means
        // the last position was not erased.
        EXPECT_EQ(count(kSun, 17, 23, 21, 39), 1) << "the previous cell stays marked, heading " << c.heading;
    }
}

TEST_F(ReadoutsTest, AirspeedPointerRowsAndItsRange) {
    struct Case {
        int16_t ias;
        int row;  // 0: no pointer
    };
    // The order matters: 300 follows 405, so the pointer has to come back after being hidden, and
    // 90 then has to erase it again.
    const Case cases[] = {
        {150, 7}, {91, 8}, {120, 8}, {121, 7}, {168, 7}, {169, 6}, {216, 6}, {217, 5},
        {264, 5}, {265, 4}, {312, 4}, {313, 3}, {360, 3}, {361, 2}, {404, 2}, {405, 0},
        {300, 4}, {90, 0}, {0, 0},
    };
    int lastRow = s.iasMarkerRow;
    for (const Case& c : cases) {
        s.indicatedAirspeed = c.ias;
        showPointers(s, con.screen);
        int drawn = 0;
        for (int row = 2; row <= 9; ++row) {
            // Both cells of the pointer are read together, so half a pointer left behind fails the
            // blank check below.
            std::string cells = screenText(con.screen, row, 25, 26);
            if (cells == "\xC6\xCD") {
                ++drawn;
                EXPECT_EQ(row, c.row) << c.ias;
                EXPECT_EQ(con.screen.attributeAt(row, 25), kBright);
                EXPECT_EQ(con.screen.attributeAt(row, 26), kBright);
            } else {
                EXPECT_EQ(cells, "  ") << c.ias << " row " << row;
            }
        }
        // Counting the pointers also catches one that is missing altogether, which the row check
        // alone would not notice.
        EXPECT_EQ(drawn, c.row == 0 ? 0 : 1) << c.ias;
        // Outside the range the marker keeps its row, so the next pointer erases the right cells.
        if (c.row != 0) lastRow = c.row;
        EXPECT_EQ(s.iasMarkerRow, lastRow) << c.ias;
    }
    EXPECT_EQ(con.screen.colour(), kNormal);
}

// The rows fit 8 less the size of n1Setting / 20, rounded with halves upwards before the sign is
// dropped. So 110 gives 5.5, then 6 and row 2, but -110 gives -5.5, then -5 and row 3.
TEST_F(ReadoutsTest, N1PointersShareOneRowFromTheCommandedSetting) {
    struct Case {
        int16_t n1Setting;
        int row;
    };
    const Case cases[] = {
        {25, 7}, {30, 6}, {50, 5}, {60, 5}, {70, 4}, {89, 4}, {90, 3}, {100, 3}, {110, 2}, {-25, 7}, {-110, 3},
    };
    // All three engines must run here, since a stopped engine gets no pointer and the four-pointer
    // string would not match.
    s.engine1Running = s.engine2Running = s.engine3Running = 1;
    for (const Case& c : cases) {
        s.n1Setting = c.n1Setting;
        showN1Pointers(s, con.screen);
        EXPECT_EQ(s.n1MarkerRow, c.row) << c.n1Setting;
        for (int row = 2; row <= 8; ++row) {
            // The four pointer columns are joined into one string, so a single comparison per row
            // covers both the drawn row and the erased ones.
            std::string found;
            for (int column : {55, 60, 62, 67}) found += screenText(con.screen, row, column, column);
            EXPECT_EQ(found, row == c.row ? "\x11\x10\x11\x10" : "    ") << c.n1Setting << " row " << row;
        }
        EXPECT_EQ(con.screen.attributeAt(c.row, 55), kBright);
    }
}

// Engine 1 alone is stopped, so its field shows SD and its pointer at column 55 stays blank while
// the other three pointers stand in row 3, the row for a setting of 100. The figures are three
// cells wide, starting at columns 54, 60 and 65.
TEST_F(ReadoutsTest, EachEngineShowsItsOwnFigureAndPointers) {
    s.n1Setting = 100;
    s.n1Display = 100;
    s.engine1Running = 0;
    s.engine2Running = 1;
    s.engine3Running = 1;
    s.runningEngines = 2;
    showN1Figures(s, con.screen);
    showN1Pointers(s, con.screen);
    showEnginesOut(s, con.screen);
    EXPECT_EQ(screenText(con.screen, 10, 54, 67), " SD   100  100");
    EXPECT_EQ(con.screen.attributeAt(10, 65), kBright);
    EXPECT_EQ(screenText(con.screen, 3, 55, 55), " ");
    EXPECT_EQ(screenText(con.screen, 3, 60, 62), "\x10 \x11");
    EXPECT_EQ(screenText(con.screen, 3, 67, 67), "\x10");
    EXPECT_EQ(screenText(con.screen, 11, 59, 65), " 1 OUT ");
    EXPECT_EQ(con.screen.attributeAt(11, 60), kNormal);
}

TEST_F(ReadoutsTest, AllEnginesShutDownShowSdAndThreeOutWithTheOldPointersErased) {
    s.engine1Running = s.engine2Running = s.engine3Running = 1;
    s.n1Setting = 70;
    showN1Pointers(s, con.screen);
    // Makes sure there are four pointers in row 4 to erase; otherwise the zero count further down
    // would prove nothing.
    ASSERT_EQ(count('\x10', 4, 4, 55, 67) + count('\x11', 4, 4, 55, 67), 4);

    s.engine1Running = s.engine2Running = s.engine3Running = 0;
    s.runningEngines = 0;
    // A setting of 25 belongs to row 7, but the old pointers stand in row 4. They vanish only if
    // the erasing goes by the remembered row and not by the new setting.
    s.n1Setting = 25;
    showN1Figures(s, con.screen);
    showN1Pointers(s, con.screen);
    showEnginesOut(s, con.screen);
    EXPECT_EQ(screenText(con.screen, 10, 54, 67), " SD    SD   SD");
    EXPECT_EQ(con.screen.attributeAt(10, 54), kBright);
    EXPECT_EQ(count('\x10', 2, 8, 55, 67) + count('\x11', 2, 8, 55, 67), 0);
    EXPECT_EQ(screenText(con.screen, 11, 59, 65), " 3 OUT ");
    EXPECT_EQ(con.screen.colour(), kNormal);

    // All three back: the count is erased by seven blanks.
    s.runningEngines = 3;
    // The engine flags are still 0 here, so the number of engines out must come from
    // runningEngines and not from the flags.
    showEnginesOut(s, con.screen);
    EXPECT_EQ(screenText(con.screen, 11, 59, 65), "       ");
}

// The figures are in thousands of kilograms with one decimal: 215300 is shown as 215.3 and a flow
// of 26477 as 26.5. At exactly 200 kg the mass still shows and the flow is blanked; below 200 none
// of the three fields is written.
TEST_F(ReadoutsTest, MassFuelAndFlowAndTheLastTwoHundredKilograms) {
    struct Case {
        float fuelMass;
        const char* row2;
        const char* row3;
        const char* row4;
    };
    const Case cases[] = {
        {60000.0f, "215.3", " 60.0", " 26.5"},
        {200.1f, "215.3", "  0.2", " 26.5"},
        {200.0f, "215.3", "  0.2", "     "},  // neither a flow nor "EMPTY"
        {199.9f, "old 2", "EMPTY", "old 4"},  // shown by the engines step; nothing here
    };
    for (const Case& c : cases) {
        put(2, 13, "old 2");
        // EMPTY is planted beforehand, so finding it in the 199.9 case means that the field was
        // left alone, not that this function wrote it.
        put(3, 13, "EMPTY");
        put(4, 13, "old 4\xBA");
        put(4, 19, "xxxxxx");
        s.grossMass = 215300.0f;
        s.fuelMass = c.fuelMass;
        s.fuelFlow = 26477.0f;
        showMassAndFuel(s, con.screen);
        EXPECT_EQ(screenText(con.screen, 2, 13, 17), c.row2) << c.fuelMass;
        EXPECT_EQ(screenText(con.screen, 3, 13, 17), c.row3) << c.fuelMass;
        EXPECT_EQ(screenText(con.screen, 4, 13, 17), c.row4) << c.fuelMass;
        // The frame column and the airspeed box beside the figures are never written.
        EXPECT_EQ(screenText(con.screen, 4, 18, 24), "\xBAxxxxxx") << c.fuelMass;
    }
}

// The cells of one set of flight readouts, independently written out.
TEST_F(ReadoutsTest, FlightReadoutsInTheirCellsAndColours) {
    // headingDisplay supplies the figure in row 14, whereas heading and lastHeading supply the
    // turn rate. Those two are equal here, hence the "/0" in row 1.
    s.headingDisplay = 5;
    s.trackDisplay = 90;
    s.heading = 100.0f;
    s.lastHeading = 100.0f;
    s.indicatedAirspeed = 250;
    s.altitudeFt = 12345.4f;
    s.verticalSpeedFpm = -1500.0f;
    s.machNumber = 0.86f;
    s.trueAirspeedKnots = 301;
    s.groundSpeedKnots = 15;
    s.windDirectionNow = 270;
    s.windSpeedNow = 15.0f;  // 29.1 kt
    put(1, 56, "*");
    showFlightReadouts(s, con.screen);

    struct Cells {
        int row, column;
        std::string text;
        uint8_t attribute;
    };
    // Padding differs by field: heading, track and wind direction have leading zeros, ground speed
    // has leading blanks, and the Mach number drops the zero before its point.
    const Cells cells[] = {
        {14, 31, "005", kBright}, {14, 51, "090", kBright}, {1, 46, "/0   ", kBright},
        {10, 26, "250", kBright}, {12, 41, "12345", kBright}, {11, 23, ":", kNormal},
        {11, 24, "-1500", kBright}, {8, 11, ".86", kNormal}, {9, 11, "301", kNormal},
        {11, 11, " 15", kNormal}, {10, 11, "270/29", kNormal}, {1, 56, " ", kNormal},
    };
    for (const Cells& c : cells) {
        EXPECT_EQ(screenText(con.screen, c.row, c.column, c.column + int(c.text.size()) - 1), c.text)
            << c.row << "," << c.column;
        // The attribute is checked under every character of the field, blanks included, because a
        // colour change part of the way through would not show in the text.
        for (int i = 0; i < int(c.text.size()); ++i) {
            EXPECT_EQ(con.screen.attributeAt(c.row, c.column + i), c.attribute) << c.row << "," << c.column + i;
        }
    }
    EXPECT_EQ(con.screen.colour(), kNormal);
}

TEST_F(ReadoutsTest, TurnRateIsTheLastFrameChangeCutToOneDecimal) {
    struct Case {
        float last, now;
        const char* shown;  // row 1 from column 46
    };
    const Case cases[] = {
        {359.5f, 0.5f, "/1   "},  // through north, not 359
        {0.5f, 359.5f, "/1   "},
        {10.0f, 110.0f, "/260   "},  // any change past 90 is taken as a turn through north
        {100.0f, 101.99f, "/1.9   "},
        {200.0f, 187.43f, "/12.5   "},  // reaches the frame column
        {90.0f, 90.3f, "/.3   "},
        {45.0f, 45.0f, "/0   "},
    };
    for (const Case& c : cases) {
        // Filler in columns 46 to 53 shows that three blanks follow the figure, which wipe the end
        // of a longer one from an earlier frame.
        put(1, 46, "########");
        s.lastHeading = c.last;
        s.heading = c.now;
        showFlightReadouts(s, con.screen);
        const std::string shown = c.shown;
        EXPECT_EQ(screenText(con.screen, 1, 46, 45 + int(shown.size())), shown) << c.last << " to " << c.now;
        // The call itself stores the heading for the next frame, so calling it twice with the same
        // heading would show a rate of 0 the second time.
        EXPECT_EQ(s.lastHeading, c.now);
    }
}

// The mark depends on the speed before rounding: 9998.6 is shown as 9999 but keeps the Normal
// colon, while 9999.0 already gets the bright arrow. Beyond the scale the figure is held at 9999
// with its sign. The colon has to return after an arrow, so the cases alternate on one screen.
TEST_F(ReadoutsTest, VerticalSpeedBeyondTheScaleAndBack) {
    struct Case {
        float fpm;
        const char* shown;  // row 11 from column 23
        uint8_t markAttribute;
    };
    const Case cases[] = {
        {-12000.0f, ">-9999", kBright},
        {-500.0f, ": -500", kNormal},
        {12000.0f, "> 9999", kBright},
        {9999.0f, "> 9999", kBright},
        {9998.6f, ": 9999", kNormal},
    };
    for (const Case& c : cases) {
        s.verticalSpeedFpm = c.fpm;
        showFlightReadouts(s, con.screen);
        EXPECT_EQ(screenText(con.screen, 11, 23, 28), c.shown) << c.fpm;
        EXPECT_EQ(con.screen.attributeAt(11, 23), c.markAttribute) << c.fpm;
        EXPECT_EQ(con.screen.attributeAt(11, 24), kBright) << c.fpm;
    }
}

TEST_F(ReadoutsTest, WindOfAHundredKnotsOverflowsOverTheFrameColumn) {
    // Column 17 starts blank and column 18 holds the frame bar; the overflow below is expected to
    // replace both.
    put(10, 17, " \xBA");
    s.windDirectionNow = 270;
    // Dividing by the conversion factor gives a speed that comes out as 117 knots again when it is
    // shown. Three digits do not fit the two-digit field, so a percent sign goes in front and the
    // text grows from six cells to eight.
    s.windSpeedNow = 117.0f / FlightState::msToKnots;
    showFlightReadouts(s, con.screen);
    EXPECT_EQ(screenText(con.screen, 10, 11, 18), "270/%117");

    // Below 99.5 kt again: the two cells past the field keep their last characters.
    s.windDirectionNow = 5;
    s.windSpeedNow = 15.0f;
    showFlightReadouts(s, con.screen);
    // The new text covers only columns 11 to 16, so the last two digits of 117 are still there in
    // columns 17 and 18.
    EXPECT_EQ(screenText(con.screen, 10, 11, 18), "005/2917");
}

}  // namespace
}  // namespace trijet
