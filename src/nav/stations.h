#pragma once
// The radio stations of the database and their tuning by key pairs (step 18).
#include <array>
#include <string_view>

#include "console/text_screen.h"
#include "core/flight_state.h"

namespace trijet {

enum class RadioSlot { Vor1, Vor2, Adf };

// One key pair of the station table: a letter of L, X, Y (beacons) or U, V, W (VOR/DME) with a
// digit, the slot it tunes and the record it tunes there.
struct StationEntry {
    char letter;
    int digit;
    RadioSlot slot;
    std::string_view record;
};
extern const std::array<StationEntry, 40> stationTable;

// The row of a letter and digit, or nullptr when the pair tunes nothing.
const StationEntry* stationFor(char letter, int digit);

// Step 18: tunes the slot of an L, X, Y, U, V or W pair; rewrites the ADF identifier in every
// call, the map range and both VOR identifiers after any U, V or W pair.
void selectStations(FlightState& s, TextScreen& screen);

}  // namespace trijet
