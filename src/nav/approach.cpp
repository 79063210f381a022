#include "nav/approach.h"

namespace trijet {

std::optional<Outcome> evaluateRunway(FlightState&, Console&) { return std::nullopt; }

void requestDecrab(FlightState&) {}

}  // namespace trijet
