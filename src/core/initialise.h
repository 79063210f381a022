#pragma once
#include <cstdint>

#include "core/flight_state.h"
#include "display/random.h"

namespace trijet {

// A whole number from 1 to n + 1, each equally likely.
int16_t randomInt(RandomGenerator& random, int n);

// The start values that are the same for every flight of a program start.
void initialiseConstants(FlightState& s);

// Heading, radio presets, weather draws and initial velocity, once the departure runway is
// known. The order of the random draws is part of the behaviour.
void initialiseFlight(FlightState& s, RandomGenerator& random);

}  // namespace trijet
