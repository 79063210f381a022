#pragma once
// Steps 3 and 5 of the frame as it runs them: the core's work on the engines and the stall,
// with the readouts at their points between its parts.
#include <optional>

#include "console/console.h"
#include "core/flight_state.h"
#include "core/outcome.h"

namespace trijet {

// Step 3: the engines and fuel, with the overheat mark, EMPTY, the mass and fuel figures and
// the three strokes of the engine gauges.
void runEnginesAndFuel(FlightState& s, TextScreen& screen);

// Step 5: the warning shown and its beeps waited out before the nose drops. Ends the flight in
// an irrecoverable low-speed stall.
std::optional<Outcome> checkStall(FlightState& s, Console& con);

}  // namespace trijet
