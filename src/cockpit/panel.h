#pragma once
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

// The static cockpit panel, drawn once per flight: the keyboard buffer emptied, boxes, scales,
// labels and the start values of some readouts, then the status line cleared. Leaves Normal and
// the cursor at 25, 2.
void drawPanel(const FlightState& s, Console& con);

}  // namespace trijet
