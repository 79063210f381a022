#pragma once
// The flight's main instruments: masses and fuel, the engine gauges, heading and track, turn,
// airspeeds, altitude and vertical speed, Mach, ground speed and wind, the compass and airspeed
// pointers, and the stall warning. Each leaves the colour Normal, except the first two strokes of
// the engine gauges: the gauges are Bright until the engines-out count, the reverse label's
// erasure between them too.
#include "console/console.h"
#include "core/flight_state.h"
#include "core/stall.h"

namespace trijet {

// Inside the engines step, in the colour it set (Normal): the overheat mark while the
// temperature is held at its limit, and EMPTY over the fuel figure once the tanks are dry.
void showOverheatMark(TextScreen& t);
void showFuelEmpty(TextScreen& t);

// Inside the engines step, after the fuel burn: ALL UP WGHT, FUEL and FUEL FLW/HR.
void showMassAndFuel(const FlightState& s, TextScreen& t);

// The engine gauges, drawn by the engines step in three strokes: the N1 figures once n1Display
// is set, the pointers after the reverse cancel, the engines-out count once they are counted.
void showN1Figures(const FlightState& s, TextScreen& t);
void showN1Pointers(FlightState& s, TextScreen& t);
void showEnginesOut(const FlightState& s, TextScreen& t);
// The reverse label blanked when reverse ends by itself, in the gauges' colour.
void eraseReverseLabel(TextScreen& t);

// Step 5: the warning at row 2, with its beeps (one for the buffet, four for the stall) waited
// out.
void showStallWarning(StallWarning warning, Console& con);

// Step 7, every frame: HDG, TRK, turn, IAS, ALT, VSI, MACH, TAS, GRND SPD, WIND, and the
// overheat mark erased.
void showFlightReadouts(FlightState& s, TextScreen& t);

// Step 10, phases 3 and 6: the compass-rose pointer and the airspeed-tape pointer.
void showPointers(FlightState& s, TextScreen& t);

}  // namespace trijet
