#pragma once
// The wind at the aircraft's height and longitude, the magnetic variation, and the wind
// triangle that turns the air-relative motion into ground speed and track.
#include "core/flight_state.h"

namespace trijet {

// Step 9, phases 2 only.
void updateWindAloft(FlightState& s);
// Step 6, every frame: ground speed (in m/s and in whole knots, as the engines, the approach and
// the landing figures read it), track, and the TRK readout's figure.
void computeWindTriangle(FlightState& s);

}  // namespace trijet
