#pragma once
#include <cstdint>

#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

inline constexpr int16_t kEmptyWeightTons = 115;
inline constexpr int16_t kMaxPayloadTons = 45;
inline constexpr int16_t kMinFuelTons = 15;
inline constexpr int16_t kMaxFuelTons = 105;

// " Flight Preparation " in Reverse at row 3, the heading of the menu and the preparation.
void printPreparationTitle(TextScreen& t);

// The preparation screen: payload and fuel asked within the limits, the masses set, the speeds
// shown, then a key awaited; ends by drawing the panel.
void prepareFlight(FlightState& s, Console& con);

}  // namespace trijet
