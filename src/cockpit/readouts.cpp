#include "cockpit/readouts.h"

#include <cmath>
#include <string>

#include "console/formats.h"
#include "console/glyphs.h"
#include "console/numeric.h"
#include "core/engines.h"

namespace trijet {
namespace {

// Beyond this the vertical speed pins at its limit and the VSI colon becomes ">".
constexpr float kVsiLimit = 9999.0f;  // ft/min

// The compass pointer's cell: its x counts 1.6 columns, its y half rows.
void compassCell(const FlightState& s, int& row, int& column) {
    row = roundToInt16(static_cast<float>(s.compassPointerY) * 0.5f);
    column = roundToInt16(static_cast<float>(s.compassPointerX) * 0.625f);
}

}  // namespace

void showOverheatMark(TextScreen& t) { t.printAt(1, 56, "*"); }

void showFuelEmpty(TextScreen& t) { t.printAt(3, 13, "EMPTY"); }

void showMassAndFuel(const FlightState& s, TextScreen& t) {
    // With dry tanks the engines step has put "EMPTY" over the fuel figure; mass and flow freeze.
    if (s.fuelMass < kUnusableFuel) return;
    t.setColour(Normal);
    t.setCursor(2, 13);
    t.printFormatted(fmtA, s.grossMass / 1000.0f);
    t.setCursor(3, 13);
    t.printFormatted(fmtA, s.fuelMass / 1000.0f);
    t.setCursor(4, 13);
    if (s.fuelMass > kUnusableFuel) {
        t.printFormatted(fmtA, s.fuelFlow / 1000.0f);
    } else {
        // Exactly the last usable fuel: no flow to show, and nothing beyond the figure's own cells.
        t.printSpaces(static_cast<int>(fmtA.size()));
    }
}

// Leaves the colour Bright: the reverse cancel that follows still belongs to the gauges.
void showN1Figures(const FlightState& s, TextScreen& t) {
    t.setColour(Bright);
    const struct {
        int column;
        int16_t running;
    } engines[] = {{54, s.engine1Running}, {60, s.engine2Running}, {65, s.engine3Running}};
    for (const auto& e : engines) {
        t.setCursor(10, e.column);
        if (e.running == 1) {
            t.printFormatted(fmtF, s.n1Display);
        } else {
            t.printText(" SD");
        }
    }
}

// Leaves the colour Bright; the engines-out count sets Normal.
void showN1Pointers(FlightState& s, TextScreen& t) {
    t.setColour(Bright);
    for (int column : {55, 60, 62, 67}) t.printAt(s.n1MarkerRow, column, " ");

    // One row for all three gauges, from the commanded N1; reverse counts by its magnitude.
    int16_t steps = floorToInt16(static_cast<float>(s.n1Setting) / 20.0f + 0.5f);
    s.n1MarkerRow = static_cast<int16_t>(8 - std::abs(steps));
    const int16_t row = s.n1MarkerRow;
    if (s.engine1Running == 1) t.printAt(row, 55, kTriangleLeft.text());
    if (s.engine2Running == 1) {
        t.printAt(row, 60, kTriangleRight.text());
        t.printAt(row, 62, kTriangleLeft.text());
    }
    if (s.engine3Running == 1) t.printAt(row, 67, kTriangleRight.text());
}

void eraseReverseLabel(TextScreen& t) {
    t.setCursor(12, 57);
    t.printSpaces(9);
}

void showEnginesOut(const FlightState& s, TextScreen& t) {
    t.setColour(Normal);
    t.setCursor(11, 59);
    if (s.runningEngines < 3) {
        t.printInteger(static_cast<int16_t>(3 - s.runningEngines));
        t.printText("OUT");
    } else {
        t.printText(blank7);
    }
}

void showStallWarning(StallWarning warning, Console& con) {
    TextScreen& t = con.screen;
    if (warning == StallWarning::Cleared) {
        t.setColour(Normal);
        t.setCursor(2, 36);
        t.printSpaces(13);
        return;
    }
    t.setColour(BlinkingReverse);
    t.setCursor(2, 37);
    if (warning == StallWarning::Buffet) {
        t.printText(" BUFFETING ");
        beep(con);
    } else if (warning == StallWarning::Stall) {
        t.printText("   STALL   ");
        beepTimes(con, 4);
    }
    t.setColour(Normal);
}

void showFlightReadouts(FlightState& s, TextScreen& t) {

    t.setColour(Bright);
    t.setCursor(14, 31);
    t.printFixedDigits(s.headingDisplay, 3);
    t.endLine();
    t.setCursor(14, 51);
    t.printFixedDigits(s.trackDisplay, 3);
    t.setColour(Normal);

    // Heading change of the last frame, cut to one decimal; a turn through north is the short way.
    float change = std::fabs(s.heading - s.lastHeading);
    if (change > 90.0f) change = std::fabs(change - 360.0f);
    const float turnRate = std::floor(change * 10.0f) / 10.0f;
    t.setColour(Bright);
    t.setCursor(1, 46);
    t.printReal(turnRate);
    t.printSpaces(2);
    t.printAt(1, 46, "/");  // over the sign: the turn rate follows the bank readout's "/"
    s.lastHeading = s.heading;

    t.setCursor(10, 26);
    t.printFormatted(fmtF, s.indicatedAirspeed);
    t.setCursor(12, 41);
    t.printFormatted(fmtG, s.altitudeFt);
    t.setCursor(11, 24);
    if (std::fabs(s.verticalSpeedFpm) < kVsiLimit) {
        t.printFormatted(fmtG, s.verticalSpeedFpm);
        t.setColour(Normal);
        t.printAt(11, 23, ":");
    } else {
        t.printFormatted(fmtG, s.verticalSpeedFpm < 0.0f ? -kVsiLimit : kVsiLimit);
        t.printAt(11, 23, ">");
    }
    t.setColour(Normal);

    t.setCursor(8, 11);
    t.printFormatted(fmtD, s.machNumber);

    t.setCursor(9, 11);
    t.printFormattedLine(fmtF, s.trueAirspeedKnots);
    t.setCursor(11, 11);
    t.printFormattedLine(fmtF, s.groundSpeedKnots);

    // A wind of 99.5 kt or more overflows the field by two cells, over the frame column.
    TextBuffer windFrom;
    formatFixedDigits(windFrom, s.windDirectionNow, 3);
    t.setCursor(10, 11);
    t.printFormatted(fmtC, {windFrom.view(), FlightState::msToKnots * s.windSpeedNow});

    // The overheat mark of the engines step lives only until here.
    t.setCursor(1, 56);
    t.printTextLine(" ");
}

void showPointers(FlightState& s, TextScreen& t) {
    t.setColour(Normal);

    int row = 0, column = 0;
    compassCell(s, row, column);
    t.printAt(row, column, " ");
    // An ellipse around the rose's centre: 9 units of 1.6 columns across, 4 half rows up and down.
    const float compassAngle = static_cast<float>(s.headingDisplay) * FlightState::degToRad;
    s.compassPointerX = roundToInt16(sinF(compassAngle) * 9.0f + 49.0f);
    s.compassPointerY = roundToInt16(40.0f - cosF(compassAngle) * 4.0f);
    compassCell(s, row, column);
    t.printAt(row, column, kSun.text());

    t.printAt(s.iasMarkerRow, 25, "  ");
    if (s.indicatedAirspeed > 90 && s.indicatedAirspeed < 405) {
        // One row per 48 kt: 400 kt faces row 2, 100 kt row 8.
        s.iasMarkerRow = roundToInt16(10.0f - static_cast<float>(s.indicatedAirspeed) / 48.0f);
        t.setColour(Bright);
        t.printAt(s.iasMarkerRow, 25, std::string{kSingleVerticalDoubleRight, kDoubleHorizontal});
        t.setColour(Normal);
    }
}

}  // namespace trijet
