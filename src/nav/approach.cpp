/*
 * Judges the aircraft against the landing runway and draws the approach readouts, one part of the
 * work per frame phase. evaluateRunway first has the landing figures noted, then either measures
 * to the far point or, in other phases, judges a fresh arrival and perhaps measures to the
 * touchdown point. Both measurements go through aimAt and overwrite the same navigation point,
 * offsets and runwayDistance, so the meaning of those fields depends on the phase that last ran.
 * The localizer deviation is written only by the far-point phases; the cross and the calls of the
 * touchdown-point phases reuse that stored value.
 */
#include "nav/approach.h"

#include <cmath>
#include <string_view>

#include "console/formats.h"
#include "console/glyphs.h"
#include "console/numeric.h"
#include "core/command_keys.h"
#include "core/map_distance.h"
#include "nav/landing_figures.h"
#include "nav/radios.h"

namespace trijet {
namespace {

using S = FlightState;

// The paved runway, as the far point sees it, ends this far short of it (about 1000 ft).
constexpr float kRunwayEnd = 0.16f;
// Sinking is negative. A sink of exactly -700 already crashes, while exactly -400 is not yet
// heavy, because judgeGround compares with <= for the first and < for the second.
constexpr float kCrashSink = -700.0f;   // ft/min
constexpr float kHeavySink = -400.0f;   // ft/min
constexpr float kGlidePath = 3.0f;      // degrees
constexpr float kGlideReadoutFloor = 90.0f;  // ft

RunwayPointView viewFrom(const FlightState& s, float pointLat, float pointLon) {
    return runwayPointFrom(s.latitudeSingle, s.longitudeSingle, pointLat, pointLon);
}

// Positive when the bearing to the far point is less than the runway heading: heading 238 and
// bearing 236 give 2, an aircraft right of the centre line.
float deviationFrom(const FlightState& s, const RunwayPointView& far) {
    return static_cast<float>(s.runwayHeading) - bearingFormula(far.north, far.east);
}

// The touchdown tests follow the ground tests on the runway. The heavy-landing stop belongs to
// the rolling tests only.
std::optional<Outcome> judgeGround(FlightState& s, float distance, float deviation, float lateralOffset,
                                   bool rolling) {
    // An empty result means the point is on the runway, so the gear and sink tests below apply
    // only there.
    if (auto ending = groundTest(distance, deviation, lateralOffset, s.runwayLength)) return ending;
    if (s.gearPosition != FlightState::gearDown) return Outcome::WheelsUp;
    if (s.verticalSpeedFpm <= kCrashSink) return Outcome::CrashLanding;
    // A heavy touchdown does not end the flight at once. At -500 ft/min the flag is set and stays
    // set here, and a later far-point frame ends the flight when the ground speed in whole knots
    // reaches 0.
    if (s.verticalSpeedFpm < kHeavySink) s.heavyTouchdown = 1;
    if (rolling && s.heavyTouchdown == 1 && s.groundSpeedKnots == 0) return Outcome::HeavyLanding;
    return std::nullopt;
}

// An arrival outside the far-point phases: judged from the far point without touching the
// readouts or the values that the phases keep.
std::optional<Outcome> judgeArrival(FlightState& s) {
    RunwayPointView far = viewFrom(s, s.runwayFarLat, s.runwayFarLon);
    float deviation = deviationFrom(s, far);
    return judgeGround(s, far.distance, deviation, std::fabs(deviation) * far.distance, false);
}

// The runway point the phase works towards becomes the navigation point, with its offsets and
// distance.
RunwayPointView aimAt(FlightState& s, float lat, float lon) {
    s.navPointLat = lat;
    s.navPointLon = lon;
    const RunwayPointView view = viewFrom(s, s.navPointLat, s.navPointLon);
    s.northOffset = view.north;
    s.eastOffset = view.east;
    s.runwayDistance = view.distance;
    return view;
}

// The deviation is stored even with the ILS off, since the ground tests here and later phases read
// it.
std::optional<Outcome> towardsFarPoint(FlightState& s, Console& con) {
    TextScreen& screen = con.screen;
    const RunwayPointView far = aimAt(s, s.runwayFarLat, s.runwayFarLon);
    s.farPointBearing = bearingFormula(far.north, far.east);
    s.localizerDeviation = static_cast<float>(s.runwayHeading) - s.farPointBearing;

    if (s.altitudeFt == 0.0f) {
        screen.setColour(Normal);
        screen.setCursor(22, 1);
        screen.printText("REMAINING: ");
        // Counts to 1000 ft short of the far point, so 1 nm shows about 5,080 ft and the figure
        // turns negative beyond that mark.
        screen.printFormatted(fmtG, s.runwayDistance * S::feetPerNm - 1000.0f);
        screen.printText(" ft");
        s.bankAngle = 0.0f;
        s.lateralOffset = std::fabs(s.localizerDeviation) * s.runwayDistance;
        if (auto ending = judgeGround(s, s.runwayDistance, s.localizerDeviation, s.lateralOffset, true)) {
            return ending;
        }
    }
    if (s.ilsMode == 1) showLocalizer(s.localizerDeviation, screen);
    return std::nullopt;
}

// The line is cleared again as soon as the three beep calls return, so the text stands no longer
// than they take.
void statusCall(Console& con, int column, std::string_view text) {
    clearStatusLine(con);
    con.screen.setCursor(25, column);
    con.screen.setColour(Reverse);
    con.screen.printText(text);
    for (int i = 0; i < 3; ++i) beep(con);
    clearStatusLine(con);
}

// Both bounds are excluded: a value equal to either one is not inside.
bool inside(float low, float x, float high) { return low < x && x < high; }

void markerCalls(FlightState& s, Console& con) {
    // The marker band lies around 4 nm from the touchdown point. Its return skips the height calls
    // for this frame.
    if (std::fabs(s.localizerDeviation) < 2.0f && inside(3.8f, s.runwayDistance, 4.2f)) {
        statusCall(con, 34, "OUTER MARKER");
        return;
    }
    // Three running engines give 100 ft, two give 200 and one gives 300.
    s.decisionHeight = static_cast<int16_t>((4 - s.runningEngines) * 100);
    const auto dh = static_cast<float>(s.decisionHeight);
    if (inside(dh - 10.0f, s.altitudeFt, dh + 30.0f)) statusCall(con, 32, "DECISION HEIGHT");

    const bool misaligned = std::fabs(s.groundTrack - static_cast<float>(s.runwayHeading)) > 3.0f ||
                            std::fabs(s.localizerDeviation) > 0.5f || std::fabs(s.glideSlopeDeviation) > 0.5f;
    // With a decision height of 100 ft this band runs from 80 to 130 ft. A count of 1 stays
    // silent; the call starts with the next misaligned frame.
    if (inside(dh - 20.0f, s.altitudeFt, dh + 30.0f) && misaligned) {
        s.overshootCount = addSat(s.overshootCount, 1);
        if (s.overshootCount > 1) statusCall(con, 36, "OVERSHOOT!");
    }
}

void towardsTouchdownPoint(FlightState& s, Console& con) {
    TextScreen& screen = con.screen;
    aimAt(s, s.runwayThresholdLat, s.runwayThresholdLon);

    screen.setColour(Normal);
    // Shares its place on the panel with REMAINING, which is written only at altitude 0.
    if (s.altitudeFt > 0.0f) {
        screen.setCursor(22, 1);
        screen.printText("TO GO:    ");
        screen.printFormatted(fmtB, s.runwayDistance);
        screen.printText(" nm");
    }
    if (s.ilsMode != 1) return;

    // At 4 nm, 1,275 ft gives about 3.0 degrees and a deviation near 0; 1,700 ft gives about 4.0
    // and a deviation of +1, too high. The deviation is refreshed even below the readout floor
    // because markerCalls still tests it.
    s.glideAngle = atanF(s.altitudeFt / (S::feetPerNm * s.runwayDistance)) / S::degToRad;
    s.glideSlopeDeviation = s.glideAngle - kGlidePath;
    if (s.altitudeFt < kGlideReadoutFloor) {
        // Too low for the beam: the last arrow and cross stay where they were.
        screen.setCursor(23, 55);
        screen.printSpaces(4);
    } else {
        showGlideSlope(s.glideSlopeDeviation, screen);
        moveIlsCross(s, screen);
    }
    markerCalls(s, con);
}

}  // namespace

// The distance shrinks as the aircraft rolls towards the far end. One degree x nm is about 106 ft
// sideways: with a 2 nm runway, 0.5 degrees at 1.5 nm gives 0.75 and is on it, while 1 degree
// there gives 1.5 and has slid off.
std::optional<Outcome> groundTest(float distance, float deviation, float lateralOffset, float runwayLength) {
    const bool alongRunway = inside(kRunwayEnd, distance, runwayLength);
    if (lateralOffset < 1.0f && alongRunway) return std::nullopt;
    if (std::fabs(deviation) < 3.0f && inside(runwayLength, distance, runwayLength + 1.0f)) {
        return Outcome::ShortOfRunway;
    }
    if (inside(1.0f, lateralOffset, 3.0f) && alongRunway) return Outcome::SlidOffRunway;
    if (lateralOffset < 1.0f && distance < kRunwayEnd) return Outcome::OverranRunway;
    return Outcome::GroundImpact;
}

void showLocalizer(float deviation, TextScreen& screen) {
    screen.setColour(Normal);
    // Up to 5 degrees the size is printed without its sign, which the arrow carries; beyond that,
    // letters replace the number.
    if (std::fabs(deviation) <= 5.0f) {
        screen.setCursor(23, 42);
        screen.printFormatted(fmtE, std::fabs(deviation));
    } else {
        screen.setCursor(23, 43);
        screen.printText(deviation > 0.0f ? " LE" : " RI");
    }
    // The arrow points the way to fly to the centre line.
    screen.setCursor(23, 46);
    screen.printText(deviation > 0.0f ? arrowLeft : deviation < 0.0f ? arrowRight : " ");
}

void showGlideSlope(float deviation, TextScreen& screen) {
    screen.setColour(Normal);
    screen.setCursor(23, 55);
    // Above the path is positive, so the advice is down. Exactly 1 degree either way still prints
    // as a number.
    if (deviation > 1.0f) {
        screen.printText("  DN");
    } else if (deviation < -1.0f) {
        screen.printText("  UP");
    } else {
        screen.printFormatted(fmtE, std::fabs(deviation));
    }
    screen.setCursor(23, 59);
    screen.printText(deviation > 0.0f ? arrowDown : deviation < 0.0f ? arrowUp : " ");
}

// The stored marker position is where the cross was last drawn, so it must be blanked before the
// new one is stored. With either deviation out of limits the cross stays blank.
void moveIlsCross(FlightState& s, TextScreen& screen) {
    screen.setColour(Normal);
    screen.setCursor(roundToInt16(static_cast<float>(s.ilsMarkerY) * S::half),
                     roundToInt16(static_cast<float>(s.ilsMarkerX) * 0.625f));
    screen.printSpaces(2);
    if (std::fabs(s.localizerDeviation) < 5.0f && std::fabs(s.glideSlopeDeviation) < 1.0f) {
        // Deviations of 1.25 and 0.33 give X 83 and Y 38, which is row 19, column 52. Being right
        // of the line moves the cross right, being high moves it up.
        s.ilsMarkerX = roundToInt16(s.localizerDeviation * 2.0f + 80.5f);
        s.ilsMarkerY = roundToInt16(39.0f - s.glideSlopeDeviation * 3.0f);
        screen.setCursor(roundToInt16(static_cast<float>(s.ilsMarkerY) * S::half),
                         roundToInt16(static_cast<float>(s.ilsMarkerX) * 0.625f));
        screen.printText(kTheta.text());
    }
}

std::optional<Outcome> evaluateRunway(FlightState& s, Console& con, bool arrived) {
    // Before the tests judge the arrival, and before the ground levels the wings.
    if (landingFiguresDue(s, arrived)) {
        // Kept in locals, so the navigation point and distance left by the last phase survive.
        const RunwayPointView far = viewFrom(s, s.runwayFarLat, s.runwayFarLon);
        noteLandingFigures(s, arrived, RunwayPlace{far.distance, deviationFrom(s, far)});
    }
    const bool farPhase = s.framePhase == 2 || s.framePhase == 5;
    if (farPhase) return towardsFarPoint(s, con);
    // The far-point phases judge their own arrivals; in any other frame the sink rate of the
    // arrival would be gone by the next of them.
    if (arrived) {
        if (auto ending = judgeArrival(s)) return ending;
    }
    if (s.framePhase == 3 || s.framePhase == 6) towardsTouchdownPoint(s, con);
    return std::nullopt;
}

void requestDecrab(FlightState& s) {
    const auto runwayHeading = static_cast<float>(s.runwayHeading);
    // With runway heading 238, a heading of 245 and a track of 239 qualify: the nose is 7 degrees
    // off, the path only 1. The distance is to whichever runway point was measured last.
    if (pressed(s, kDecrabKey) && pressed(s, digitKey(0)) && s.ilsMode == 1 && inside(0.0f, s.altitudeFt, 20.0f) &&
        s.runwayDistance < s.runwayLength && std::fabs(s.heading - runwayHeading) > 2.0f &&
        std::fabs(s.groundTrack - runwayHeading) < 9.0f) {
        s.decrabRequest = 1;
    }
}

}  // namespace trijet
