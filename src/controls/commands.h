#pragma once
// The pilot's commands: the special pairs on the raw pair (restart, time rate, hold) and the
// control handlers on the decoded masks, with the standing limits of the controls.
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

enum class SpecialPair { GoOn, Restart };

// Right after the scan. Restart: the buffer is flushed and nothing more of the frame runs.
SpecialPair handleSpecialPairs(FlightState& s, Console& con);

// After the station selection: bank, steering, thrust, pitch and their limits, then every
// Down and Up command.
void handleCommands(FlightState& s, TextScreen& t);

}  // namespace trijet
