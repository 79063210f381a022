#include "cockpit/readouts.h"

namespace trijet {

void showMassAndFuel(FlightState&, Console&) {}

void showN1Figures(FlightState&, Console&) {}

void showN1Pointers(FlightState&, Console&) {}

void showEnginesOut(FlightState&, Console&) {}

void showFlightReadouts(FlightState&, Console&) {}

void showPointers(FlightState&, Console&) {}

}  // namespace trijet
