#pragma once
// The built-in runway records, the six departures of the runway menu, and loading a runway:
// the record chosen by its bit and parsed into the runway fields of the state.
#include <array>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "core/flight_state.h"

namespace trijet {

// "ASD 24 :238:1.971:52.2894:4.73212:52.3054:4.77387": name, heading (true), length (nm),
// far point, touchdown point.
struct RunwayEntry {
    int16_t bit;
    std::string_view record;
};
extern const std::array<RunwayEntry, 7> runwayTable;

struct DepartureEntry {
    std::string_view menuLine;
    int16_t maxTakeOffWeight;  // t
    double latitude;
    double longitude;
    int16_t runwayBit;
};
// Indexed by departureChoice - 1, in the order of the runway menu.
extern const std::array<DepartureEntry, 6> departureTable;

// The record of a runway bit, or empty for anything that is not one of the seven bits.
std::string_view runwayRecordFor(int runwayBit);

// Parses runwayRecord into heading, length and the far and touchdown points.
void parseRunwayRecord(FlightState& s);

// Takes the record of the bit (an unknown bit keeps the current one) and parses it. The first
// load of a program start sets runwaySelectedOnce, runs initialiseFlight and returns true: the
// caller goes on with the flight preparation. A later load writes the runway name on the panel
// at 21, 13 and returns false.
bool loadRunway(FlightState& s, Console& con, int runwayBit);

// Maximum take-off weight and start position of departure 1..6, then loadRunway; returns what
// loadRunway returned.
bool setDeparture(FlightState& s, Console& con, int departureChoice);

// Step 20: with D and a digit while airborne, the landing runway of that digit.
void selectLandingRunway(FlightState& s, Console& con);

}  // namespace trijet
