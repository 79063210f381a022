#pragma once
// The radio stations of the database and their tuning by key pairs (step 18).
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

void selectStations(FlightState& s, Console& con);

}  // namespace trijet
