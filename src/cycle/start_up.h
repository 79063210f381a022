#pragma once
#include <string>

#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

// The text of the panel's frame rows (upper band): ║, 11 blanks, ║, 22 blanks, ║, 15 blanks, ║.
std::string panelFrameRow();

// The title screen, then the seeding from the clock, the failure scenario and the constants.
// Keys typed during the title stay pending for the runway menu.
void startUp(FlightState& s, Console& con);

}  // namespace trijet
