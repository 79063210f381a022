#pragma once
// Flight beyond the wing's limits: the buffet and stall warnings, the nose drop of a deep
// stall, and the two stalls that end the flight.
#include <optional>

#include "console/console.h"
#include "core/flight_state.h"
#include "core/outcome.h"

namespace trijet {

// Step 5 of the frame, after the flight model. Ends the flight in an irrecoverable low-speed
// stall.
std::optional<Outcome> checkStall(FlightState& s, Console& con);

// Asked by the flight model in frames beyond the critical Mach number: the Mach limit falls as
// the lift coefficient (of the previous frame) rises.
std::optional<Outcome> highSpeedStall(const FlightState& s);

// Angle of attack at which the buffet gives way to the stall; the slats delay it a degree.
int16_t buffetAngleFor(const FlightState& s);

}  // namespace trijet
