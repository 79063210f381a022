#pragma once
// How the aircraft came down: at every arrival on the ground the figures of the touchdown, and
// at the first stop after it the distance used and the runway left, kept in the flight state for
// the summary, the logbook and `show`. Nothing here touches the panel or draws a random number.
#include "core/flight_state.h"

namespace trijet {

// Where the aircraft stands as the ground tests see it: the distance to the runway's far point
// (nm) and the localizer deviation (degrees, positive right of the centre line).
struct RunwayPlace {
    float farDistance;
    float deviation;
};

// Whether this frame has figures to note: an arrival, or the first stop on the ground after one.
bool landingFiguresDue(const FlightState& s, bool arrived);

// Notes the arrival's figures (when `arrived`) and then the stop, if the aircraft stands still.
void noteLandingFigures(FlightState& s, bool arrived, RunwayPlace place);

}  // namespace trijet
