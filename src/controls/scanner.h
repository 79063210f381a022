#pragma once
// The key pair of the frame, read straight out of the keyboard buffer by position, and its
// decoding into the command masks.
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

// Steps 16 and 17 of the frame, in their order.
void scanKeyboard(FlightState& s, const KeyboardBuffer& keys);
void decodeCommandKeys(FlightState& s);
// The first command section of a flight clears the take-off clearance for good.
void clearFirstCommandStatus(FlightState& s, Console& con);

}  // namespace trijet
