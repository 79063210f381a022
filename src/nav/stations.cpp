#include "nav/stations.h"

namespace trijet {

void selectStations(FlightState&, Console&) {}

}  // namespace trijet
