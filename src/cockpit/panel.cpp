/*
 * Paints the fixed part of the cockpit: frames, scales, labels and first figures, which the
 * readout code later overwrites cell by cell. drawPanel writes everything through the console's
 * TextScreen, with lineAt for a single text at a position and printTabbed for rows made of several
 * texts. Order matters because later strokes replace earlier ones in shared cells: the frame comes
 * before the labels, and the junction characters come after the lines they join. The positions are
 * literal and have to agree with those used by the readout functions.
 */
#include "cockpit/panel.h"

#include <initializer_list>
#include <string_view>

#include "console/glyphs.h"

namespace trijet {
namespace {

// n must not be negative: the cast would turn it into an enormous length.
std::string repeated(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// The divider between the two bands, left to right: runs of double lines, each closed by the
// tee where a column of a box meets it; column 80 stays blank.
std::string bandDivider() {
    struct Run {
        int length;
        char closedBy;  // 0: the run ends the row
    };
    // Lengths and tees add up to 79 cells. The up tees land in columns 18, 30, 53 and 69, the down
    // tees in 20, 40 and 60, where drawPanel runs the vertical lines of the lower band.
    constexpr Run kRuns[] = {{17, kDoubleUpTee}, {1, kDoubleDownTee}, {9, kDoubleUpTee}, {9, kDoubleDownTee},
                             {12, kDoubleUpTee}, {6, kDoubleDownTee}, {8, kDoubleUpTee}, {10, 0}};
    std::string row;
    for (const Run& run : kRuns) {
        row += repeated(run.length, kDoubleHorizontal);
        if (run.closedBy != 0) row += run.closedBy;
    }
    return row;
}

// Ends the line after the text, so a following print without a position starts on the next row;
// the FUEL labels rely on this.
void lineAt(TextScreen& t, int row, int column, std::string_view text) {
    t.setCursor(row, column);
    t.printTextLine(text);
}

struct TabStop {
    int column;  // 0: print at the cursor
    std::string_view text;
};

// Each text after a tab to its column, as the legend rows of the lower band are laid out.
void printTabbed(TextScreen& t, std::initializer_list<TabStop> stops) {
    for (const TabStop& stop : stops) {
        if (stop.column > 0) t.tabTo(stop.column);
        t.printText(stop.text);
    }
}

}  // namespace

void drawPanel(const FlightState& s, Console& con) {
    TextScreen& t = con.screen;

    t.setColour(Normal);
    t.clearScreen();
    clearKeyboardBuffer(con.keyboard);

    // Drawn first, since many of the labels and marks below land inside this frame.
    for (int row = 1; row <= 12; ++row) lineAt(t, row, 18, s.panelFrameRow);

    // Start values of the pitch, bank and turn readouts.
    t.setColour(Bright);
    // From column 37 the slash falls in column 46, the cell where the attitude and turn readouts
    // print theirs again.
    lineAt(t, 1, 37, "0.0     0/0");
    t.setColour(Normal);

    lineAt(t, 12, 49, "0.0");
    lineAt(t, 7, 39, "-o-O-o-");
    lineAt(t, 1, 26, "IAS");
    lineAt(t, 1, 60, "N 1");
    lineAt(t, 3, 58, "1      1");

    int16_t speed = 500;
    for (int row = 2; row <= 8; row += 2) {
        // Lowered before printing: 400, 300, 200 and 100 on rows 2, 4, 6 and 8, the scale
        // showPointers counts on for its airspeed pointer.
        speed = static_cast<int16_t>(speed - 100);
        t.setCursor(row, 19);
        t.printIntegerLine(speed);
    }

    lineAt(t, 1, 71, "SL    FL");
    t.setCursor(2, 58);
    t.printText("M");
    t.setCursor(2, 65);
    t.printText("M");

    float fraction = 1.0f;
    for (int row = 4; row <= 7; ++row) {
        // Rows 4 to 7 get 0.8 down to 0.2, between the 1 on row 3 and the 0 on row 8.
        // showN1Pointers moves one row per 20 units of N1 on the same scale.
        fraction -= 0.2f;
        t.setCursor(row, 56);
        t.printReal(fraction);
        t.printSpaces(3);
        t.printReal(fraction);
    }

    lineAt(t, 8, 58, "0      0");

    int16_t flapMark = 0;
    // Marks 0, 15, 30, 45 and 60 on rows 3 to 7.
    for (int row = 3; row <= 7; ++row, flapMark = static_cast<int16_t>(flapMark + 15)) {
        t.setCursor(row, 74);
        t.printFormattedLine("##", flapMark);
    }

    lineAt(t, 12, 36, "ALT:");

    for (int row = 2; row <= 8; ++row) lineAt(t, row, 24, kSingleVertical.text());
    for (int row = 2; row <= 8; ++row) {
        for (int column : {54, 61, 68}) lineAt(t, row, column, kSingleVertical.text());
    }
    for (int row = 3; row <= 5; ++row) lineAt(t, row, 71, kSingleVertical.text());

    t.setCursor(6, 1);
    t.printText(repeated(17, kDoubleHorizontal) + kDoubleRightTee.code);

    // The std::string in the middle makes + join text; a char plus a bare literal would move a
    // pointer instead. Printed at columns 32 and 46, the bars stand in 32, 38, 46 and 52, the
    // columns updateAttitudeReadouts erases and redraws.
    const std::string horizonSegment = kThickBar.code + std::string("     ") + kThickBar.code;
    t.setCursor(7, 32);
    t.printText(horizonSegment);
    lineAt(t, 7, 46, horizonSegment);

    for (int row = 3; row <= 7; ++row) lineAt(t, row, 78, kSingleVertical.text());

    lineAt(t, 3, 72, kTriangleLeft.text());
    t.setCursor(3, 77);
    t.printText(kTriangleRight.text());

    lineAt(t, 10, 20, "IAS:");
    lineAt(t, 11, 20, "VSI:");
    lineAt(t, 9, 71, std::string("F/FLPS: 0") + kDegreeSign.code);
    lineAt(t, 12, 71, "A/BRKS:OFF");
    lineAt(t, 10, 71, "W/BRKS:OFF");
    lineAt(t, 11, 71, "L/GEAR:DN");

    lineAt(t, 2, 1, "ALL UP WGHT:");
    t.printTextLine("FUEL       :");
    t.printTextLine("FUEL FLW/HR:");
    lineAt(t, 8, 1, "MACH    :");
    lineAt(t, 9, 1, "TAS     :");
    lineAt(t, 10, 1, "WIND    :");
    lineAt(t, 11, 1, "GRND SPD:");

    t.setCursor(14, 1);
    printTabbed(t, {{0, "ADF: EHN"}, {17, kHouse.text()}, {23, kSun.text()}, {27, "HDG:"}, {47, "TRK:"},
                    {62, "DME/VOR 1"}, {79, kSmallSquare.text()}});
    t.endLine();

    t.setCursor(15, 1);
    printTabbed(t, {{0, "BG:"}, {70, "SPL"}});
    t.endLine();
    // Row 16, reached by the endLine above.
    printTabbed(t, {{0, "RBG:"}, {62, "RBG:"}});

    lineAt(t, 17, 30, "N");

    // The rose's centre is row 20, column 30. W, E, N and S stay outside the pointer's path, which
    // covers rows 18 to 22 and columns 25 to 36.
    t.setCursor(20, 23);
    printTabbed(t, {{0, "W"}, {30, "*"}, {37, "E"}, {50, "+"}, {62, "DME/VOR 2"}, {79, kThickBar.text()}});
    t.endLine();
    // From column 73 the tab to 18 ends the line first: "ft" lands on row 22.
    t.setCursor(21, 1);
    // The runway name starts in column 13 and has seven cells before the vertical line drawn later
    // in column 20.
    printTabbed(t, {{0, "DME RUNWAY: "}, {0, runwayName(s)}, {70, "LON"}, {18, "ft"}, {62, "RBG:"}});
    t.endLine();

    t.setCursor(23, 30);
    t.printText("S");

    for (int row = 13; row <= 24; ++row) {
        for (int column : {20, 40, 60}) lineAt(t, row, column, kDoubleVertical.text());
    }

    // After the verticals, so that the tees replace their cells on row 13; row 18 below does the
    // same in columns 20 and 60.
    t.setCursor(13, 1);
    t.printText(bandDivider());

    t.setCursor(18, 1);
    t.printText(repeated(19, kDoubleHorizontal) + kDoubleRightTee.code);
    t.setCursor(18, 60);
    t.printText(kDoubleVerticalSingleRight.text());
    // Nine pairs of blank and dash, with dashes in the even columns 62 to 78.
    for (int column = 61; column <= 77; column += 2) t.printText(std::string(" ") + kSingleHorizontal.code);

    clearStatusLine(con);
}

}  // namespace trijet
