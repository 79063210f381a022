#pragma once
// Step 13: the runway readouts, the ground and touchdown tests, the ILS deviations and cross,
// the marker and decision-height calls; and the de-crab request of the command section.
#include <optional>

#include "console/console.h"
#include "core/flight_state.h"
#include "core/outcome.h"

namespace trijet {

std::optional<Outcome> evaluateRunway(FlightState& s, Console& con);
void requestDecrab(FlightState& s);

}  // namespace trijet
