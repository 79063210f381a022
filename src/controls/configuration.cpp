/*
 * Follows the settings the pilot has chosen: it announces speeds, derives the wing coefficients,
 * moves the pointers and runs the gear. updateConfiguration refreshes the reference speeds first,
 * because speedCall compares the airspeed with them. The coefficients and pointers are redone when
 * the flap or slat setting differs from the last one applied, while the gear travels at most one
 * count a call. Marker rows and gear position live in the flight state, so each call picks up
 * where the last one left the panel.
 */
#include "controls/configuration.h"

#include <string_view>

#include "console/glyphs.h"
#include "console/numeric.h"

namespace trijet {
namespace {

constexpr std::string_view kSlatPointer = kTriangleLeft.text();
constexpr std::string_view kFlapPointer = kTriangleRight.text();


struct SpeedCall {
    std::string_view text;
    int beeps;
};

// The first match wins, so the overspeed calls come before the others. Bounds are strict: with V2
// at 140, VR at 132 and V1 at 125, and flaps at 3 for take-off, the calls are V 1 from 119 to 126,
// V R from 130 to 136 and V 2 from 139 to 147, with blanks between. The beeps repeat on each call
// while the speed stays in the window.
SpeedCall speedCall(const FlightState& s) {
    const int ias = s.indicatedAirspeed;
    const bool takeOff = s.ilsMode == 0;
    if (ias > 380 && s.altitudeFt < 24000.0f) return {"V MO", 0};
    if (s.machNumber > 0.88f && s.altitudeFt >= 24000.0f) return {"M MO", 0};
    if (takeOff && s.flapSetting == 3 && s.speedV2 - 2 < ias && ias < s.speedV2 + 8) return {"V 2", 3};
    if (!takeOff && s.flapSetting == 7 && s.speedVat - 2 < ias && ias < s.speedVat + 5) return {"V AT", 0};
    if (takeOff && s.flapSetting == 3 && s.speedVR - 3 < ias && ias < s.speedVR + 5) return {"V R", 2};
    if (takeOff && s.speedV1 - 7 < ias && ias < s.speedV1 + 2) return {"V 1", 1};
    return {"    ", 0};
}

// The flap readout shows its own scale of degrees, not the angles the wing flies with.
int16_t flapReadout(int16_t f) {
    // Settings 0 to 7 read 0, 5, 10, 15, 30, 40, 45 and 60.
    int extra = 0;
    if (f == 4) extra = 10;
    if (f == 5 || f == 6) extra = 15;
    if (f == 7) extra = 25;
    return static_cast<int16_t>(5 * f + extra);
}

// Rows 3 to 7 face the flap scale 0, 15, 30, 45, 60.
int16_t flapPointerRow(int16_t f) {
    // Settings 1 to 3 share row 4, 4 gives row 5, 5 and 6 share row 6, and 7 gives row 7. The
    // caller deals with setting 0, which belongs in row 3.
    if (f < 4) return 4;
    if (f <= 5) return static_cast<int16_t>(f + 1);
    return f;
}

void applyConfiguration(FlightState& s, TextScreen& t) {
    // Noting the settings as applied keeps updateConfiguration from coming back here until one of
    // them changes.
    s.lastFlapSetting = s.flapSetting;
    s.lastSlatSetting = s.slatSetting;
    const int16_t f = s.flapSetting;
    // The settings index the tables unchecked; the commands keep flaps within 0 to 7 and slats
    // within 0 to 2.
    const auto flap = static_cast<float>(FlightState::flapAngleTable[static_cast<std::size_t>(f)]);
    const auto slat = static_cast<float>(FlightState::slatAngleTable[static_cast<std::size_t>(s.slatSetting)]);

    // The 3 added to the slat angle below keeps the divisions finite with slats in. If both angles
    // are 0, lift base is 20, configuration drag 16, high-alpha drag 333 and stall angle 10.
    s.liftBase = roundToInt16(2.0f * flap + 20.0f);
    // The flap setting here, not its angle.
    s.liftCurvature = roundToInt16((slat > 5.0f ? 17.0f : 0.0f) + 1000.0f / (slat + 3.0f) + 2.0f * static_cast<float>(f));
    s.configDrag = roundToInt16(0.4f * slat + 1.3f * flap + 16.0f);
    s.highAlphaDrag = roundToInt16(1000.0f / (slat + 3.0f) + 4.0f * flap);
    s.stallAngle = roundToInt16(10.0f - 0.125f * flap + 0.4f * slat);

    t.setCursor(9, 77);
    t.printText(":");
    t.printFormatted("##", flapReadout(f));
    t.printText(kDegreeSign.text());

    // The old pointer is blanked before its row is overwritten; slat settings 0 to 2 stand in rows
    // 3 to 5.
    t.printAt(s.slatMarkerRow, 72, " ");
    s.slatMarkerRow = static_cast<int16_t>(s.slatSetting + 3);
    t.printAt(s.slatMarkerRow, 72, kSlatPointer);

    // Flaps come in one step at a time, so on reaching 0 the pointer is still in row 4 and moves
    // up to 3. If a slat change brought us here with flaps already in, it is redrawn where it
    // stands.
    if (f > 0) {
        t.printAt(s.flapMarkerRow, 77, " ");
        s.flapMarkerRow = flapPointerRow(f);
    } else if (s.flapMarkerRow == 4) {
        s.flapMarkerRow = 3;
        t.printAt(4, 77, " ");
    }
    t.printAt(s.flapMarkerRow, 77, kFlapPointer);
}

// The blank and the arrow cover both letters of UP or DN.
void showGearMoving(TextScreen& t) {
    t.printAt(11, 78, " ");
    t.printText(kArrowUpDown.text());
}

// A lever reversed in mid-travel runs the gear back from where it is. The moving sign is drawn
// first, then replaced at either end of the travel.
void moveGear(FlightState& s, TextScreen& t) {
    if (s.gearLever == 1 && s.gearPosition < FlightState::gearDown) {
        ++s.gearPosition;
        showGearMoving(t);
        if (s.gearPosition == FlightState::gearDown) t.printAt(11, 78, "DN");
    } else if (s.gearLever == 0 && s.gearPosition > 0) {
        --s.gearPosition;
        showGearMoving(t);
        if (s.gearPosition == 0) t.printAt(11, 78, "UP");
    }
}

}  // namespace

// Lift grows with the square of speed, so the speeds scale with the square root of the mass. With
// V2 at 180, VR is 172 and V1 would be 165 but is capped at 160.
void updateReferenceSpeeds(FlightState& s) {
    s.massRatio = sqrtF(s.grossMass / FlightState::referenceMass);
    s.speedV2 = roundToInt16(static_cast<float>(FlightState::v2Reference) * s.massRatio);
    s.speedV1 = static_cast<int16_t>(s.speedV2 - 15);
    if (s.speedV1 > 160) s.speedV1 = 160;
    s.speedVR = static_cast<int16_t>(s.speedV2 - 8);
    // 5 kt more for every engine that is not running.
    s.speedVat = roundToInt16(static_cast<float>(FlightState::vatReference) * s.massRatio +
                              static_cast<float>(5 * (3 - s.runningEngines)));
}

void updateConfiguration(FlightState& s, Console& con) {
    TextScreen& t = con.screen;
    t.setColour(Normal);

    updateReferenceSpeeds(s);
    const SpeedCall call = speedCall(s);
    t.printAt(12, 23, call.text);
    for (int i = 0; i < call.beeps; ++i) beep(con);

    if (s.flapSetting != s.lastFlapSetting || s.slatSetting != s.lastSlatSetting) applyConfiguration(s, t);
    moveGear(s, t);

    // checksComplete is read here and not changed, so the message and its beep recur while both
    // conditions hold.
    if (s.checksComplete == 0 && s.framePhase == 6) {
        t.setColour(Reverse);
        t.printAt(25, 2, "TAKE OFF CHECKS COMPLETE - CLEARED FOR TAKE OFF!");
        beep(con);
        t.setColour(Normal);
    }
}

}  // namespace trijet
