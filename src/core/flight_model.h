#pragma once
// Step 4 of the frame: thrust, drag, lift, friction and brakes integrated over one second into
// the air-relative velocity, heading, vertical speed and altitude, and the speeds and angles
// that the rest of this frame and the next one read.
#include <cstdint>
#include <optional>

#include "console/random.h"
#include "core/flight_state.h"
#include "core/outcome.h"

namespace trijet {

// Runs the whole step; `random` gives the few degrees by which a de-crab misses the runway
// heading. Ends the flight (HighSpeedStall) when the wave-drag regime is entered beyond the Mach
// limit; nothing of the frame after that point runs.
std::optional<Outcome> integrateFlight(FlightState& s, RandomGenerator& random);

// The pieces of the model that depend on nothing but their arguments.
float densityRatioAt(float altitudeM);
float engineThrust(int16_t n1Setting, int16_t runningEngines, float mach, float reverseFactor, float densityRatio);
float inducedDragFactorAt(float altitudeFt);
float waveDragCounts(float mach, float liftCoefficient);
float groundEffectLiftAt(float altitudeFt);

}  // namespace trijet
