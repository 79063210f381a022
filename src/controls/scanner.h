#pragma once
// The key pair of the frame, read straight out of the keyboard buffer by position, and its
// decoding into the command masks.
#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

// Step 16 of the frame, in this order (the special pairs come between the scan and the decoding).
void scanKeyboard(FlightState& s, const KeyboardBuffer& keys);
void decodeCommandKeys(FlightState& s);
// The first command section of a flight clears the take-off clearance for good.
void clearFirstCommandStatus(FlightState& s, Console& con);

}  // namespace trijet
