/*
 * Records the touchdown and the first full stop after it, both measured from the runway's far
 * point. The stop needs the touchdown's stored distance, so the arrival is noted first;
 * rollStopped then keeps later standing frames from noting it again.
 */
#include "nav/landing_figures.h"

#include "console/numeric.h"
#include "core/compass.h"
#include "core/map_distance.h"

namespace trijet {
namespace {

using S = FlightState;

// REMAINING counts the runway to 1000 ft short of the far point.
constexpr float kRemainingShort = 1000.0f;  // ft

bool standingAfterArrival(const FlightState& s) {
    return s.altitudeFt == 0.0f && s.touchdownCount > 0 && s.rollStopped == 0 && s.groundSpeedKnots == 0;
}

// Along the runway, the far point is where every distance of the ground tests is measured from.
float feetPastStart(const FlightState& s, float farDistance) { return (s.runwayLength - farDistance) * S::feetPerNm; }

float touchdownPointFromFar(const FlightState& s) {
    return runwayDistanceOf(nmOffset(s.runwayThresholdLat, s.runwayThresholdLon, s.runwayFarLat, s.runwayFarLon));
}

void noteArrival(FlightState& s, RunwayPlace place) {
    s.touchdownCount = addSat(s.touchdownCount, 1);
    s.touchdownVerticalSpeed = s.verticalSpeedFpm;
    s.touchdownIas = s.indicatedAirspeed;
    s.touchdownIasOverVat = static_cast<int16_t>(s.indicatedAirspeed - s.speedVat);
    s.touchdownPastStart = feetPastStart(s, place.farDistance);
    // Positive beyond the touchdown point: if that point is 1.8 nm from the far point and the
    // aircraft 1.6, it landed about 1,215 ft past it.
    s.touchdownPastPoint = (touchdownPointFromFar(s) - place.farDistance) * S::feetPerNm;
    s.touchdownCentreOffset = sinF(place.deviation * S::degToRad) * place.farDistance * S::feetPerNm;
    s.touchdownCrab = signedAngle(s.heading - static_cast<float>(s.runwayHeading));
    s.touchdownPitch = s.pitchAngle;
    s.touchdownBank = s.bankAngle;
    s.touchdownGear = s.gearPosition;
    s.touchdownFlaps = flapAngle(s);
    // Reopens the stop test, so a second touchdown replaces the roll figures of the first.
    s.rollStopped = 0;
    s.rollDistanceUsed = 0.0f;
    s.rollRunwayLeft = 0.0f;
}

void noteStop(FlightState& s, RunwayPlace place) {
    s.rollStopped = 1;
    // Touching down 1,200 ft past the start and stopping at 6,200 uses 5,000 ft.
    s.rollDistanceUsed = feetPastStart(s, place.farDistance) - s.touchdownPastStart;
    // Negative when the aircraft stops within 1000 ft of the far point or closer.
    s.rollRunwayLeft = place.farDistance * S::feetPerNm - kRemainingShort;
}

}  // namespace

bool landingFiguresDue(const FlightState& s, bool arrived) { return arrived || standingAfterArrival(s); }

void noteLandingFigures(FlightState& s, bool arrived, RunwayPlace place) {
    if (arrived) noteArrival(s, place);
    if (standingAfterArrival(s)) noteStop(s, place);
}

}  // namespace trijet
