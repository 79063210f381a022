#pragma once
// Step 3 of the frame, the engines' own work: which engines run, their temperature, the fuel
// they burn, the mass it leaves, the idle limits of the N1 setting, the end of reverse thrust at
// taxi speed and the count of running engines. The frame runs these in this order and shows the
// engine readouts between them.
#include <cstdint>

#include "core/flight_state.h"

namespace trijet {

// Engine 1 stops while its failure scenario's time or height has come and N1 is above 70 %.
void failEngineOne(FlightState& s);
// The temperature common to the engines; true while it is held at its limit (the overheat).
bool heatEngines(FlightState& s);
// The fuel of this one-second frame, from the previous frame's thrust and Mach, and the mass
// and weight it leaves.
void burnFuel(FlightState& s);
// Dry tanks stop every engine, also one the pilot restarted; true when they are dry.
bool stopEnginesWhenDry(FlightState& s);
// The N1 setting kept at idle or beyond in either direction, and the figure the gauges show.
void holdN1AtIdle(FlightState& s);
// Reverse ends by itself once the ground speed readout drops below 15 kt; true when it ended.
bool cancelReverseWhenSlow(FlightState& s);
void countRunningEngines(FlightState& s);

// Below this the tanks are dry and every engine stops.
inline constexpr float kUnusableFuel = 200.0f;  // kg
// Reverse thrust ends by itself once the ground speed readout drops below this.
inline constexpr int16_t kReverseCancelKnots = 15;

}  // namespace trijet
