#include "nav/position.h"

namespace trijet {

void integratePosition(FlightState&) {}

}  // namespace trijet
