#pragma once
// Step 3 of the frame: which engines run, their temperature, the fuel they burn, the mass it
// leaves, the idle limits of the N1 setting and the end of reverse thrust at taxi speed.
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

void runEnginesAndFuel(FlightState& s, Console& con);

// Below this the tanks are dry and every engine stops.
inline constexpr float kUnusableFuel = 200.0f;  // kg
// Reverse thrust ends by itself once the ground speed readout drops below this.
inline constexpr int16_t kReverseCancelKnots = 15;

}  // namespace trijet
