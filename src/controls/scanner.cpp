#include "controls/scanner.h"

namespace trijet {

void scanKeyboard(FlightState&, const KeyboardBuffer&) {}

void decodeCommandKeys(FlightState&) {}

void clearFirstCommandStatus(FlightState&, Console&) {}

}  // namespace trijet
