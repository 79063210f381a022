#pragma once
// The attitude box: pitch and bank readouts with their arrows, the nosewheel steering readout,
// and the four segments of the artificial horizon. Last step of the command section.
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

void updateAttitudeReadouts(FlightState& s, Console& con);

}  // namespace trijet
