#pragma once
#include "console/console.h"
#include "cycle/flight_watcher.h"

namespace trijet {

// The cycle of program starts: a fresh, zeroed flight state each time round, its flights told
// to `watchers`. Never returns; the machine ends it by throwing QuitProgram.
[[noreturn]] void runProgram(Console& con, const FlightWatchers& watchers);

}  // namespace trijet
