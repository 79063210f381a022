#include "controls/configuration.h"

namespace trijet {

void updateConfiguration(FlightState&, Console&) {}

}  // namespace trijet
