#pragma once
// Step 14: reference speeds and the speed call, the coefficients of a new flap or slat setting
// with the flap readout and pointers, the gear travel, and the take-off clearance.
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

void updateConfiguration(FlightState& s, Console& con);

// V1, VR, V2 and VAT of the present mass and running engines (the preparation screen shows the
// first three before the flight).
void updateReferenceSpeeds(FlightState& s);

}  // namespace trijet
