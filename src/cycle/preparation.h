#pragma once
#include <cstdint>

#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

inline constexpr int16_t kEmptyWeightTons = 115;
inline constexpr int16_t kMaxPayloadTons = 45;
inline constexpr int16_t kMinFuelTons = 15;
inline constexpr int16_t kMaxFuelTons = 105;

struct TakeOffSpeeds {
    int16_t v1, vr, v2;  // kt
};
// The take-off speeds of a gross mass in kilograms.
TakeOffSpeeds takeOffSpeeds(float grossMassKg);

// " Flight Preparation " in Reverse at row 3, the heading of the menu and the preparation.
void printPreparationTitle(TextScreen& t);

// The preparation screen: payload and fuel asked within the limits, the masses set, the speeds
// shown, then a key awaited; ends by drawing the panel.
void prepareFlight(FlightState& s, Console& con);

}  // namespace trijet
