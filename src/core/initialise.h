#pragma once
#include <cstdint>

#include "console/random.h"
#include "core/flight_state.h"

namespace trijet {

// The start values that are the same for every flight of a program start.
void initialiseConstants(FlightState& s);

// Heading, radio presets, weather draws and initial velocity, once the departure runway is
// known. The order of the random draws is part of the behaviour.
void initialiseFlight(FlightState& s, RandomGenerator& random);

}  // namespace trijet
