#pragma once
// How a flight ends: the verdict, the crash animation, the pauses and the keyboard flush. The
// restart itself is the next pass of the program's cycle, with a fresh state.
#include "console/console.h"
#include "core/outcome.h"

namespace trijet {

void endFlight(Outcome outcome, Console& con);
void playCrashAnimation(Console& con);

}  // namespace trijet
