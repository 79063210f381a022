#pragma once
// The flight's main instruments: masses and fuel, the engine gauges, heading and track, turn,
// airspeeds, altitude and vertical speed, Mach, ground speed and wind, and the compass and
// airspeed pointers. Each leaves the colour Normal, except the first two strokes of the engine
// gauges: the gauges are Bright until the engines-out count, the reverse cancel between them too.
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

// Inside the engines step, after the fuel burn: ALL UP WGHT, FUEL and FUEL FLW/HR.
void showMassAndFuel(FlightState& s, Console& con);

// The engine gauges, drawn by the engines step in three strokes: the N1 figures once n1Display
// is set, the pointers after the reverse cancel, the engines-out count once they are counted.
void showN1Figures(FlightState& s, Console& con);
void showN1Pointers(FlightState& s, Console& con);
void showEnginesOut(FlightState& s, Console& con);

// Step 7, every frame: HDG, TRK, turn, IAS, ALT, VSI, MACH, TAS, GRND SPD (and
// groundSpeedKnots), WIND, and the overheat mark erased.
void showFlightReadouts(FlightState& s, Console& con);

// Step 10, phases 3 and 6: the compass-rose pointer and the airspeed-tape pointer.
void showPointers(FlightState& s, Console& con);

}  // namespace trijet
