#pragma once
#include "console/console.h"

namespace trijet {

// The cycle of program starts: a fresh, zeroed flight state each time round. Never returns;
// the machine ends it by throwing QuitProgram.
[[noreturn]] void runProgram(Console& con);

}  // namespace trijet
