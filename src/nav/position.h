#pragma once
// Step 11: latitude and longitude moved on by the frame's ground speed and acceleration.
#include "core/flight_state.h"

namespace trijet {

void integratePosition(FlightState& s);

}  // namespace trijet
