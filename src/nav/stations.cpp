/*
 * Maps a letter and digit pair to a radio station and puts its record into the ADF, VOR 1 or VOR 2
 * slot of the flight state. The key masks are first reduced to a letter and a digit, which pick a
 * table row; the row's slot decides which stored record changes. The records are then parsed again
 * and their identifiers reprinted, so a pair that matches no row leaves the tuned stations as they
 * were.
 */
#include "nav/stations.h"

#include "core/command_keys.h"
#include "core/station_records.h"

namespace trijet {

// The identifier takes exactly three characters, so two-letter beacons carry a leading blank. VOR
// records end in a variation field that beacons lack. SPL stands under both V1 and V0, so that
// either VOR receiver can tune it.
const std::array<StationEntry, 40> stationTable{{
    {'L', 1, RadioSlot::Adf, " OA:52.4714:4.75361"},
    {'L', 2, RadioSlot::Adf, " WP:52.3272:5.03333"},
    {'L', 3, RadioSlot::Adf, " RR:52.0053:4.76944"},
    {'L', 4, RadioSlot::Adf, " NW:51.0203:5.87889"},
    {'L', 6, RadioSlot::Adf, " GY:51.1300:-.31000"},
    {'X', 1, RadioSlot::Adf, "EHN:51.4756:5.59056"},
    {'X', 2, RadioSlot::Adf, "ENK:52.6742:5.24139"},
    {'X', 3, RadioSlot::Adf, "LAK:52.5122:5.56944"},
    {'X', 4, RadioSlot::Adf, "NYK:52.2319:5.52611"},
    {'X', 5, RadioSlot::Adf, "ROT:51.8986:4.55472"},
    {'X', 6, RadioSlot::Adf, "STD:51.7422:4.24389"},
    {'X', 7, RadioSlot::Adf, "THN:51.1842:5.83389"},
    {'Y', 1, RadioSlot::Adf, "BPK:51.7483:-.10167"},
    {'Y', 2, RadioSlot::Adf, "DUN:51.1317:-.38167"},
    {'Y', 3, RadioSlot::Adf, "WOD:51.4522:-.87833"},
    {'Y', 6, RadioSlot::Adf, "DEN:50.8823:4.03077"},
    {'V', 1, RadioSlot::Vor1, "SPL:52.2847:4.75583:3.9"},
    {'V', 2, RadioSlot::Vor1, "EEL:53.1650:6.66722:3.3"},
    {'V', 3, RadioSlot::Vor1, "HSD:51.7236:3.85833:4.4"},
    {'V', 4, RadioSlot::Vor1, "MAS:50.9728:5.96083:3.4"},
    {'V', 5, RadioSlot::Vor1, "PAM:52.3358:5.09250:3.7"},
    {'V', 6, RadioSlot::Vor2, "HDR:52.9081:4.76611:3.9"},
    {'V', 7, RadioSlot::Vor2, "RKN:52.1342:6.76444:3.0"},
    {'V', 8, RadioSlot::Vor2, "RTM:51.9747:4.48139:4.1"},
    {'V', 9, RadioSlot::Vor2, "SPY:52.5414:4.85417:3.9"},
    {'V', 0, RadioSlot::Vor2, "SPL:52.2847:4.75583:3.9"},
    {'U', 1, RadioSlot::Vor1, "BNN:51.7250:-.54833:7.0"},
    {'U', 2, RadioSlot::Vor1, "DET:51.3033:0.59833:6.2"},
    {'U', 3, RadioSlot::Vor1, "MID:51.0533:-.62333:7.0"},
    {'U', 4, RadioSlot::Vor1, "OCK:51.3050:-.44500:6.9"},
    {'U', 5, RadioSlot::Vor1, "SFD:50.7600:0.12333:6.4"},
    {'U', 6, RadioSlot::Vor2, "BIG:51.3300:0.03667:6.6"},
    {'U', 7, RadioSlot::Vor2, "CLN:51.8483:1.15000:5.8"},
    {'U', 8, RadioSlot::Vor2, "DVR:51.1617:1.35667:5.7"},
    {'U', 9, RadioSlot::Vor2, "MAY:51.0167:0.11833:6.5"},
    {'U', 0, RadioSlot::Vor2, "LON:51.4867:-.46500:7.0"},
    {'W', 1, RadioSlot::Vor1, "BUB:50.9050:4.50010:3.9"},
    {'W', 2, RadioSlot::Vor1, "KOK:51.0976:2.65116:4.8"},
    {'W', 6, RadioSlot::Vor2, "NIK:51.1658:4.18528:4.3"},
    {'W', 7, RadioSlot::Vor2, "OLN:50.5867:5.71139:3.5"},
}};

namespace {

// Ties a key mask to its table letter, so that the lookup needs no knowledge of the masks.
struct TuningKey {
    CommandKey key;
    char letter;  // as the station table names it
};
constexpr TuningKey kTuningKeys[] = {{kAdfLKey, 'L'}, {kAdfXKey, 'X'}, {kAdfYKey, 'Y'},
                                     {kVorUKey, 'U'}, {kVorVKey, 'V'}, {kVorWKey, 'W'}};

// The letter of the pair as its mask says, or 0 for any other letter.
char tuningLetter(const FlightState& s) {
    for (const TuningKey& k : kTuningKeys) {
        if (pressed(s, k.key)) return k.letter;
    }
    // No row has the letter 0, so stationFor finds nothing for it; the -1 of tuningDigit works the
    // same way.
    return 0;
}

// The digit of the pair (0 to 9), or -1 when the second key was no digit.
int tuningDigit(const FlightState& s) {
    for (int digit = 0; digit <= 9; ++digit) {
        if (pressed(s, digitKey(digit))) return digit;
    }
    return -1;
}


// The identifier a slot shows: the record's first three characters.
std::string_view identifier(const std::string& record) { return std::string_view(record).substr(0, 3); }

}  // namespace

// A linear search that returns the first match. The pointer leads into the constant table and
// stays valid after the call.
const StationEntry* stationFor(char letter, int digit) {
    for (const StationEntry& entry : stationTable) {
        if (entry.letter == letter && entry.digit == digit) return &entry;
    }
    return nullptr;
}

void selectStations(FlightState& s, TextScreen& screen) {
    screen.setColour(Normal);
    const char letter = tuningLetter(s);
    const StationEntry* entry = stationFor(letter, tuningDigit(s));

    // Only a beacon row replaces the ADF record. The print and parse below run regardless, working
    // from whatever record is stored.
    if (entry != nullptr && entry->slot == RadioSlot::Adf) s.adfStation = entry->record;
    screen.printAt(14, 6, identifier(s.adfStation));
    parseAdfStation(s);

    // This tests the letter, not the row: U with an unlisted digit still sets the map range and
    // refreshes both VORs, while a beacon pair leaves them alone.
    if (letter != 'U' && letter != 'V' && letter != 'W') return;
    if (entry != nullptr && entry->slot == RadioSlot::Vor1) s.vor1Station = entry->record;
    if (entry != nullptr && entry->slot == RadioSlot::Vor2) s.vor2Station = entry->record;

    // The space bar alone with the pair gives the short range; a cursor key or none, the long.
    if (pressed(s, kSpaceBarKey)) {
        // computeStation draws a VOR marker only while 25 times this scale exceeds the DME
        // distance: below 25 here, below 125 with the long range's 5.
        s.mapScale = 1;
        screen.printAt(23, 58, "S");
    } else {
        s.mapScale = 5;
        screen.printAt(23, 58, "L");
    }
    screen.printAt(15, 70, identifier(s.vor1Station));
    parseVor1Station(s);
    screen.printAt(21, 70, identifier(s.vor2Station));
    parseVor2Station(s);
}

}  // namespace trijet
