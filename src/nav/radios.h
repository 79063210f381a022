#pragma once
// Step 12: VOR 1 (phase 1), VOR 2 (phase 4) and the ADF (phase 5), with their map and compass
// markers.
#include "console/text_screen.h"
#include "core/flight_state.h"

namespace trijet {

// True bearing (0..360) of a displacement of `north` and `east`; a north of 0 counts as a hair
// north of it, so due east and due west lean off 90 and 270.
float bearingFormula(float north, float east);

void computeStation(FlightState& s, TextScreen& screen);

}  // namespace trijet
