#include "cycle/endings.h"

namespace trijet {

void endFlight(Outcome, Console&) {}

void playCrashAnimation(Console&) {}

}  // namespace trijet
