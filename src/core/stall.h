#pragma once
// Flight beyond the wing's limits: the buffet and stall warnings, the nose drop of a deep
// stall, and the two stalls that end the flight.
#include <cstdint>
#include <optional>

#include "core/flight_state.h"
#include "core/outcome.h"

namespace trijet {

// What step 5 shows at row 2. On the ground the checks run every frame, so a warning shown
// before touchdown stays up until something is shown over it.
enum class StallWarning {
    Cleared,    // airborne below the stall angle: the warning's cells blanked
    Unchanged,  // on the ground below the stall angle
    Buffet,     // from the stall angle up to the buffet angle
    Stall,      // from the buffet angle on
};
StallWarning stallWarningFor(const FlightState& s);

// Step 5 after the warning has been shown (and its beeps waited out): the nose drops past the
// buffet angle + 3; past + 13 the aircraft is lost in an irrecoverable low-speed stall.
std::optional<Outcome> stallAftermath(FlightState& s);

// Asked by the flight model in frames beyond the critical Mach number: the Mach limit falls as
// the lift coefficient (of the previous frame) rises.
std::optional<Outcome> highSpeedStall(const FlightState& s);

// Angle of attack at which the buffet gives way to the stall; the slats delay it a degree.
int16_t buffetAngleFor(const FlightState& s);

}  // namespace trijet
