#include "nav/wind.h"

namespace trijet {

void updateWindAloft(FlightState&) {}

void computeWindTriangle(FlightState&) {}

}  // namespace trijet
