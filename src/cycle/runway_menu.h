#pragma once
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

// Menu rows of the six departures and the arrow's dwell on each, in keyboard polls.
inline constexpr int kFirstMenuRow = 9;
inline constexpr int kLastMenuRow = 19;
inline constexpr int kPollsPerMenuRow = 900;

// The moving arrow: returns once S (or s) is read, the arrow left on the chosen row and the
// cursor at column 1 of the row below it.
void runwayCursor(Console& con);

// The runway menu, then the departure and its runway; the first load of a program start goes
// on through the flight preparation to the panel.
void chooseDeparture(FlightState& s, Console& con);

}  // namespace trijet
