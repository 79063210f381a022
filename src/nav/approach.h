#pragma once
// Step 13: the runway readouts, the ground and touchdown tests, the ILS deviations and cross,
// the marker and decision-height calls; and the de-crab request of the command section.
#include <optional>

#include "console/console.h"
#include "core/flight_state.h"
#include "core/outcome.h"

namespace trijet {

// Phases 2 and 5 measure to the far point (remaining runway, ground tests, localizer), phases
// 3 and 6 to the touchdown point (distance to go, glide slope, cross, calls). `arrived`: the
// aircraft came down onto the ground in this frame (airborne when the frame began, on the
// ground after the flight model); the ground and touchdown tests then judge the arrival in
// this frame whatever its phase, with this frame's position and sink rate.
std::optional<Outcome> evaluateRunway(FlightState& s, Console& con, bool arrived);

// In the command section: K 0 just above the runway asks the flight model to swing the
// aircraft's path onto the runway heading.
void requestDecrab(FlightState& s);

// Where a point on the ground lies, seen from the runway's far point: nullopt on the runway,
// otherwise the ending. Distance in nm, deviation in degrees, lateral offset in degree x nm.
std::optional<Outcome> groundTest(float distance, float deviation, float lateralOffset, float runwayLength);

// The ILS readouts for deviations already computed, and the cross-pointer moved to the
// state's deviations.
void showLocalizer(float deviation, TextScreen& screen);
void showGlideSlope(float deviation, TextScreen& screen);
void moveIlsCross(FlightState& s, TextScreen& screen);

}  // namespace trijet
