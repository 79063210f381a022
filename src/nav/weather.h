#pragma once
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

// The engine-failure scenario of this program start: scenario, time and the two altitudes,
// with the generator seeded once more from the clock after the first draw.
void drawStartScenario(FlightState& s, Console& con);

}  // namespace trijet
