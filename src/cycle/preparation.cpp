/*
 * Runs the screen of loads and speeds between the runway choice and the panel. The weights box
 * goes up first, then the two loads are asked until both fit, and the results appear in a reversed
 * band beneath. The flight state carries the values: askLoads leaves payload and fuel in tons,
 * prepareFlight scales the masses, and the speeds shown afterwards are read back from the state.
 */
#include "cycle/preparation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "cockpit/panel.h"
#include "console/glyphs.h"
#include "console/numeric.h"
#include "controls/configuration.h"
#include "nav/runways.h"

namespace trijet {
namespace {

// A screen cell takes two bytes, the character at the even offset and its attribute at the odd
// one: 2 * (13 * 80 + 0) + 1 = 2081.
constexpr int kBandFirstAttribute = 2081;  // row 14, column 1
constexpr int kBandLastAttribute = 3359;   // row 21, column 80

void drawBox(TextScreen& t) {
    const std::string rule(43, kDoubleHorizontal);
    t.setCursor(5, 19);
    t.printText(kCornerTopLeft.code + rule + kCornerTopRight.code);
    // The middle rows are written with blanks between the bars, so the weights have to be printed
    // after the box.
    for (int row = 6; row <= 8; ++row) {
        t.setCursor(row, 19);
        t.printText(kSingleVertical.code + std::string(43, ' ') + kSingleVertical.code);
    }
    t.setCursor(9, 19);
    t.printText(kCornerBottomLeft.code + rule + kCornerBottomRight.code);
}

void drawWeights(const FlightState& s, TextScreen& t) {
    t.setCursor(6, 20);
    t.printText("Take Off Runway");
    t.printSpaces(20);
    t.printTextLine(runwayName(s));
    t.setCursor(7, 20);
    t.printText("Empty Weight");
    t.printSpaces(23);
    t.printTextLine("115 tons");
    t.setCursor(8, 20);
    t.printText("Maximum Take Off Weight");
    t.printSpaces(11);
    t.printInteger(s.maxTakeOffWeight);
    t.printTextLine("tons");
}

// Payload, then fuel; a value out of range sends the pilot back to the payload. A refused
// answer is erased as wide as it was echoed (at least the five cells of a short one).
void askLoads(FlightState& s, Console& con) {
    TextScreen& t = con.screen;
    constexpr int kAnswerCells = 5;
    int payloadCells = kAnswerCells;
    for (;;) {
        t.setCursor(11, 22);
        t.printTextLine("Enter Payload (0 to 45 tons)    ");
        t.setCursor(12, 22);
        t.printText("Enter Fuel Load (15 to     tons)  ");
        t.setCursor(11, 57);
        t.printSpaces(payloadCells);
        t.setCursor(11, 57);
        NumberEntry payload = inputNumber(con, NumberKind::Integer);
        s.payload = saturate16(payload.value);
        payloadCells = std::max(kAnswerCells, payload.width);
        if (s.payload > kMaxPayloadTons || s.payload < 0) continue;

        // Whatever weight the payload leaves free may be fuel, up to kMaxFuelTons: with a 250 ton
        // maximum, 45 tons leave 90, while 20 leave 115, cut to 105.
        s.maxFuelLoad = static_cast<int16_t>(s.maxTakeOffWeight - s.payload - kEmptyWeightTons);
        if (s.maxFuelLoad > kMaxFuelTons) s.maxFuelLoad = kMaxFuelTons;
        // Column 44 is the first of the blanks left in the fuel prompt, which is reprinted each
        // round and so wipes the old maximum.
        t.setCursor(12, 44);
        t.printInteger(s.maxFuelLoad);

        t.setCursor(12, 57);
        NumberEntry fuel = inputNumber(con, NumberKind::Real);
        s.fuelMass = static_cast<float>(fuel.value);
        // If the payload leaves less than 15 tons for fuel, no answer can pass here; going back to
        // the payload is the way out.
        if (s.fuelMass > s.maxFuelLoad || s.fuelMass < kMinFuelTons) {
            t.setCursor(12, 57);
            t.printSpaces(std::max(kAnswerCells, fuel.width));
            continue;
        }
        return;
    }
}

void speedLine(TextScreen& t, int row, std::string_view label, int16_t speed) {
    t.setCursor(row, 8);
    t.printText(label);
    t.printInteger(speed);
    t.printTextLine(" knots");
}

void retractionLine(TextScreen& t, int row, std::string_view label, int speed) {
    t.setCursor(row, 38);
    t.printText(label);
    t.printInteger(saturate16(speed));
    t.printTextLine("knots");
}

}  // namespace

void printPreparationTitle(TextScreen& t) {
    t.setCursor(3, 31);
    t.setColour(Reverse);
    t.printTextLine(" Flight Preparation ");
    t.setColour(Normal);
}

void prepareFlight(FlightState& s, Console& con) {
    TextScreen& t = con.screen;
    t.setColour(Normal);
    t.clearScreen();
    printPreparationTitle(t);

    drawBox(t);
    drawWeights(s, t);
    askLoads(s, con);

    // The step of 2 changes attributes and leaves the characters alone.
    for (int offset = kBandFirstAttribute; offset <= kBandLastAttribute; offset += 2) t.writeScreenByte(offset, kReverse);
    t.setColour(Reverse);

    // Summed while all three parts are still in tons; fuelMass is scaled only afterwards. Payload
    // 30 and fuel 50 give 195, then 195000.
    s.grossMass = static_cast<float>(s.payload) + s.fuelMass + static_cast<float>(kEmptyWeightTons);
    s.fuelMass = 1000.0f * s.fuelMass;
    s.grossMass = 1000.0f * s.grossMass;

    updateReferenceSpeeds(s);

    t.setCursor(15, 15);
    t.printText("Fuel Load = ");
    t.printReal(s.fuelMass / 1000.0f);
    t.printText(" tons");
    t.printSpaces(4);
    t.printText("Take Off Weight = ");
    t.printReal(s.grossMass / 1000.0f);
    t.printTextLine(" tons");

    speedLine(t, 17, "V 1  =  ", s.speedV1);
    speedLine(t, 18, "V R  =  ", s.speedVR);
    speedLine(t, 19, "V 2  =  ", s.speedV2);

    // With V 2 at 150 the four lines read 170, 190, 210 and 230.
    retractionLine(t, 17, "Flaps from 15 to 10 degrees at :", s.speedV2 + 20);
    retractionLine(t, 18, "Flaps from 10 to 5 degrees at  :", s.speedV2 + 40);
    retractionLine(t, 19, "Flaps all in at                :", s.speedV2 + 60);
    retractionLine(t, 20, "Slats all in at                :", s.speedV2 + 80);

    t.setColour(Normal);
    t.setCursor(25, 1);
    t.printText("Press any key to continue with the take off checks.");
    nextKey(con);

    drawPanel(s, con);
}

}  // namespace trijet
