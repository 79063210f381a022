#pragma once
// How a flight ends: the verdict, the crash animation, the pauses and the keyboard flush. The
// restart itself is the next pass of the program's cycle, with a fresh state.
#include <string_view>
#include <vector>

#include "console/console.h"
#include "core/outcome.h"

namespace trijet {

inline constexpr std::string_view kRetryText = "   -    TRY IT AGAIN";

// Shows the ending of the outcome and returns once the keyboard has been flushed: the caller
// starts the program again.
void endFlight(Outcome outcome, Console& con);
void playCrashAnimation(Console& con);

// The verdict on the status line; empty for a ground impact, which has none.
std::string_view verdictText(Outcome outcome);

// The cell-memory offsets that ring k (1 to 12) of the crash animation darkens, in the order
// of its four runs: top, right, bottom, left.
std::vector<int> crashRingOffsets(int k);

}  // namespace trijet
