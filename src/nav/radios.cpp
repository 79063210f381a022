#include "nav/radios.h"

namespace trijet {

float bearingFormula(float, float) { return 0; }

void computeStation(FlightState&, Console&) {}

}  // namespace trijet
