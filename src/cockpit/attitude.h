#pragma once
// The attitude box: pitch and bank readouts with their arrows, the nosewheel steering readout,
// and the four segments of the artificial horizon. Last step of the command section.
#include "console/text_screen.h"
#include "core/flight_state.h"

namespace trijet {

void updateAttitudeReadouts(FlightState& s, TextScreen& t);

}  // namespace trijet
