/*
 * Checks that drawPanel paints the whole 25 by 80 panel and drops keys typed before it.
 * finishedPanel lists the wanted text as cells, expectedPanel spreads them over a blank grid, and
 * expectPanel compares that grid with the console's screen, character and attribute alike. Cells
 * are applied in list order, so a later one overwrites an earlier one in the same place. Each
 * drawing gets its own console, fake machine and flight state, so nothing carries over from one to
 * the next.
 */
#include "cockpit/panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cycle/start_up.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

// The finished panel written out cell by cell, independently of the drawing steps: every
// cell not named is a blank in Normal.
struct Cells {
    // Row and column count from 1, as on the screen. The text runs to the right from there and
    // must end by column 80, since expectedPanel does not wrap it to the next row.
    int row;
    int column;
    std::string text;
    uint8_t attribute = kNormal;
};

// Repeats a string n times; zero or a negative n gives an empty string.
std::string times(int n, const char* c) {
    std::string s;
    for (int i = 0; i < n; ++i) s += c;
    return s;
}

// The runway name is expected to be seven characters long: after the twelve of "DME RUNWAY: " it
// fills columns 13 to 19 and stops just before the frame at column 20. In row 13 the junctions
// must meet the frame columns: 17 bars put the first at column 18, and the row ends at column 79.
std::vector<Cells> finishedPanel(const std::string& runwayName) {
    const char* dv = "\xBA";  // ║
    const char* sv = "\xB3";  // │
    const char* dh = "\xCD";  // ═
    std::vector<Cells> cells = {
        {1, 26, "IAS"}, {1, 37, "0.0     0/0", kBright}, {1, 60, "N 1"}, {1, 71, "SL    FL"},
        {2, 1, "ALL UP WGHT:"}, {2, 20, "400"}, {2, 24, sv}, {2, 54, sv}, {2, 58, "M"}, {2, 61, sv},
        {2, 65, "M"}, {2, 68, sv},
        {3, 1, "FUEL       :"}, {3, 24, sv}, {3, 54, sv}, {3, 58, "1"}, {3, 61, sv}, {3, 65, "1"},
        {3, 68, sv}, {3, 71, sv}, {3, 72, "\x11"}, {3, 75, "0"}, {3, 77, "\x10"}, {3, 78, sv},
        {4, 1, "FUEL FLW/HR:"}, {4, 20, "300"}, {4, 24, sv}, {4, 54, sv}, {4, 57, ".8"}, {4, 61, sv},
        {4, 64, ".8"}, {4, 68, sv}, {4, 71, sv}, {4, 74, "15"}, {4, 78, sv},
        {5, 24, sv}, {5, 54, sv}, {5, 57, ".6"}, {5, 61, sv}, {5, 64, ".6"}, {5, 68, sv}, {5, 71, sv},
        {5, 74, "30"}, {5, 78, sv},
        {6, 1, times(17, dh) + "\xB9"}, {6, 20, "200"}, {6, 24, sv}, {6, 54, sv}, {6, 57, ".4"},
        {6, 61, sv}, {6, 64, ".4"}, {6, 68, sv}, {6, 74, "45"}, {6, 78, sv},
        {7, 24, sv}, {7, 32, "\x16"}, {7, 38, "\x16"}, {7, 39, "-o-O-o-"}, {7, 46, "\x16"},
        {7, 52, "\x16"}, {7, 54, sv}, {7, 57, ".2"}, {7, 61, sv}, {7, 64, ".2"}, {7, 68, sv},
        {7, 74, "60"}, {7, 78, sv},
        {8, 1, "MACH    :"}, {8, 20, "100"}, {8, 24, sv}, {8, 54, sv}, {8, 58, "0"}, {8, 61, sv},
        {8, 65, "0"}, {8, 68, sv},
        {9, 1, "TAS     :"}, {9, 71, "F/FLPS: 0\xF8"},
        {10, 1, "WIND    :"}, {10, 20, "IAS:"}, {10, 71, "W/BRKS:OFF"},
        {11, 1, "GRND SPD:"}, {11, 20, "VSI:"}, {11, 71, "L/GEAR:DN"},
        {12, 36, "ALT:"}, {12, 49, "0.0"}, {12, 71, "A/BRKS:OFF"},
        {13, 1, times(17, dh) + "\xCA" + dh + "\xCB" + times(9, dh) + "\xCA" + times(9, dh) + "\xCB" +
                    times(12, dh) + "\xCA" + times(6, dh) + "\xCB" + times(8, dh) + "\xCA" + times(10, dh)},
        {14, 1, "ADF: EHN"}, {14, 17, "\x7F"}, {14, 23, "\x0F"}, {14, 27, "HDG:"}, {14, 47, "TRK:"},
        {14, 62, "DME/VOR 1"}, {14, 79, "\xFE"},
        {15, 1, "BG:"}, {15, 70, "SPL"},
        {16, 1, "RBG:"}, {16, 62, "RBG:"},
        {17, 30, "N"},
        {18, 1, times(19, dh) + "\xB9"}, {18, 60, "\xC7"},
        {20, 23, "W"}, {20, 30, "*"}, {20, 37, "E"}, {20, 50, "+"}, {20, 62, "DME/VOR 2"}, {20, 79, "\x16"},
        {21, 1, "DME RUNWAY: " + runwayName}, {21, 70, "LON"},
        {22, 18, "ft"}, {22, 62, "RBG:"},
        {23, 30, "S"},
        {25, 1, std::string(79, ' '), kReverse},
    };
    // These cells come after the list above, so without the skip in row 6 the plain bar would
    // replace the junction that ends the divider there.
    for (int row = 1; row <= 12; ++row) {
        for (int column : {18, 30, 53, 69}) {
            if (row == 6 && column == 18) continue;  // the divider's ╣
            cells.push_back({row, column, dv});
        }
    }
    // The lower half has its frame in other columns than the upper half. Row 18 keeps the plain
    // bar only at column 40, as the junctions at 20 and 60 are already in the list.
    for (int row = 14; row <= 24; ++row) {
        for (int column : {20, 40, 60}) {
            if (row == 18 && column != 40) continue;  // ╣ and ╟ of the dashed row
            cells.push_back({row, column, dv});
        }
    }
    // Nine dashes, in columns 62, 64 and so on to 78, with a blank between neighbours.
    for (int column = 62; column <= 78; column += 2) cells.push_back({18, column, "\xC4"});
    return cells;
}

// Indexed from 0, so screen row 25, column 80 is element [24][79].
struct Screen {
    std::array<std::array<uint8_t, 80>, 25> character;
    std::array<std::array<uint8_t, 80>, 25> attribute;
};

Screen expectedPanel(const std::string& runwayName) {
    Screen e{};
    for (auto& row : e.character) row.fill(' ');
    for (auto& row : e.attribute) row.fill(kNormal);
    for (const Cells& c : finishedPanel(runwayName)) {
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            // A blank inside a text takes the attribute of its cell entry too, so the gap within
            // the bright readouts of row 1 must be bright as well.
            e.character[c.row - 1][c.column - 1 + i] = static_cast<uint8_t>(c.text[i]);
            e.attribute[c.row - 1][c.column - 1 + i] = c.attribute;
        }
    }
    return e;
}

void expectPanel(const TextScreen& t, const std::string& runwayName) {
    Screen e = expectedPanel(runwayName);
    int mismatches = 0;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            uint8_t wantChar = e.character[row - 1][column - 1];
            uint8_t wantAttr = e.attribute[row - 1][column - 1];
            if (t.characterAt(row, column) != wantChar || t.attributeAt(row, column) != wantAttr) {
                // Only the first ten mismatches are written out, so that a shifted panel does not
                // flood the log; the final check still gives the full number.
                if (++mismatches <= 10) {
                    ADD_FAILURE() << "row " << row << " column " << column << ": character "
                                  << int(t.characterAt(row, column)) << " attribute "
                                  << int(t.attributeAt(row, column)) << ", expected " << int(wantChar) << " / "
                                  << int(wantAttr);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The rest of the state stays zero. The record's pointer is handed over as it is, and the callers
// pass string literals, which outlive the state.
FlightState stateWithRunway(const char* record) {
    FlightState s{};
    s.panelFrameRow = panelFrameRow();
    s.runwayRecord = record;
    return s;
}

TEST(DrawPanel, MatchesTheFinishedPanelCellByCell) {
    const std::pair<const char*, const char*> runways[] = {
        {"ASD 24 :238:1.971:52.2894:4.73212:52.3054:4.77387", "ASD 24 "},
        {"LHR 10R:090:1.974:51.4686:-.43153:51.4686:-.48000", "LHR 10R"},
    };
    // The expected name is the record up to its first colon, including the padding blank in "ASD
    // 24 ".
    for (auto [record, name] : runways) {
        SCOPED_TRACE(name);
        Console con;
        test_support::FakeMachine m(con);
        // Whatever was on the screen before, in whatever colour, is gone.
        con.screen.setColour(Reverse);
        con.screen.clearScreen();
        // A colour other than Normal is current at the call, so the Normal cells match only if
        // drawPanel chooses its colours itself.
        con.screen.setColour(Bright);
        FlightState s = stateWithRunway(record);
        drawPanel(s, con);
        expectPanel(con.screen, name);
        EXPECT_EQ(con.screen.colour(), kNormal);
        EXPECT_EQ(con.screen.cursorRow(), 25);
        EXPECT_EQ(con.screen.cursorColumn(), 2);
        // Drawing must not wait on the machine at all.
        EXPECT_EQ(m.passesWaited, 0);
    }
}

TEST(DrawPanel, KeysTypedBeforeItNeverReachTheFirstFrame) {
    Console con;
    test_support::FakeMachine m(con);
    // Seven keys are queued, all with the same scan code.
    for (char c : std::string("30\r60\rS")) con.keyboard.appendKey(static_cast<uint8_t>(c), 31);
    FlightState s = stateWithRunway("ASD 24 :238:1.971:52.2894:4.73212:52.3054:4.77387");
    drawPanel(s, con);
    EXPECT_FALSE(con.keyboard.keyboardPending());
    // An empty queue is not enough: the 31 buffer bytes from 0x41F to 0x43D must read zero too.
    for (int address = 0x41F; address <= 0x43D; ++address) {
        EXPECT_EQ(con.keyboard.readBufferByte(address), 0) << std::hex << address;
    }
}

}  // namespace
}  // namespace trijet
