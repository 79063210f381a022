#include "controls/commands.h"

namespace trijet {

SpecialPair handleSpecialPairs(FlightState&, Console&) { return SpecialPair::GoOn; }

void handleCommands(FlightState&, Console&) {}

}  // namespace trijet
