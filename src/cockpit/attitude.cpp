#include "cockpit/attitude.h"

namespace trijet {

void updateAttitudeReadouts(FlightState&, Console&) {}

}  // namespace trijet
