/*
 * Holds the built-in runways and departures and turns a choice into the runway fields of the
 * flight state. Departures and landing-runway keys both end in loadRunway, which finds a record by
 * its bit, stores it and has parseRunwayRecord cut it up by fixed columns. The flag
 * runwaySelectedOnce separates the first load, which also initialises the flight, from later ones,
 * which only rewrite the panel.
 */
#include "nav/runways.h"

#include "console/numeric.h"
#include "core/command_keys.h"
#include "core/initialise.h"
#include "core/station_records.h"

namespace trijet {

// Fields are found by column, so their widths must hold: a negative longitude drops the zero
// before its point, as in -.43153, to stay seven characters wide.
const std::array<RunwayEntry, 7> runwayTable{{
    {1, "ASD 24 :238:1.971:52.2894:4.73212:52.3054:4.77387"},
    {2, "ASD 19R:183:1.944:52.3001:4.73996:52.3297:4.74250"},
    {4, "ASD 27 :267:2.025:52.3190:4.74212:52.3206:4.79278"},
    {8, "RTD 24 :237:1.349:51.9514:4.42174:51.9622:4.44861"},
    {16, "MST 22 :213:1.513:50.9025:5.75641:50.9214:5.77583"},
    {32, "LHR 10R:090:1.974:51.4686:-.43153:51.4686:-.48000"},
    {64, "LGW 08 :078:1.513:51.1498:-.16680:51.1451:-.20190"},
}};

// Each runwayBit must also stand in runwayTable, or loadRunway would keep the previous record.
const std::array<DepartureEntry, 6> departureTable{{
    {"Amsterdam, Holland - Runway 24", 250, 52.3067, 4.77728, 1},
    {"Amsterdam, Holland - Runway 27", 250, 52.3208, 4.79692, 4},
    {"Rotterdam, Holland - Runway 24", 207, 51.9635, 4.45196, 8},
    {"Maastricht, Holland - Runway 22", 220, 50.9234, 5.77796, 16},
    {"London Heathrow, UK - Runway 10R", 250, 51.4686, -0.4841, 32},
    {"London Gatwick, UK - Runway 08", 220, 51.1446, -0.20575, 64},
}};

std::string_view runwayRecordFor(int runwayBit) {
    for (const RunwayEntry& entry : runwayTable) {
        if (entry.bit == runwayBit) return entry.record;
    }
    return {};
}

// Columns count from 1 and include both ends: in the ASD 24 record, 9 to 11 give 238 and the last
// seven characters give 4.77387.
void parseRunwayRecord(FlightState& s) {
    std::string_view record = s.runwayRecord;
    s.runwayHeading = roundToInt16(recordField(record, 9, 11));
    s.runwayLength = recordField(record, 13, 17);
    s.runwayFarLat = recordField(record, 19, 25);
    s.runwayFarLon = recordField(record, 27, 33);
    s.runwayThresholdLat = recordField(record, 35, 41);
    s.runwayThresholdLon = recordTail(record, 7);
}

bool loadRunway(FlightState& s, Console& con, int runwayBit) {
    std::string_view record = runwayRecordFor(runwayBit);
    if (!record.empty()) s.runwayRecord = record;
    parseRunwayRecord(s);

    if (s.runwaySelectedOnce == 0) {
        s.runwaySelectedOnce = 1;
        initialiseFlight(s, con.random);
        return true;
    }
    TextScreen& screen = con.screen;
    screen.setColour(Normal);
    screen.setCursor(21, 13);
    screen.printText(runwayName(s));
    return false;
}

bool setDeparture(FlightState& s, Console& con, int departureChoice) {
    // The menu gives 1 to 6; anything else would read outside the table.
    if (departureChoice < 1 || departureChoice > static_cast<int>(departureTable.size())) departureChoice = 1;
    const DepartureEntry& d = departureTable[static_cast<std::size_t>(departureChoice - 1)];
    // Stored before loadRunway, so that initialiseFlight, run by the first load, already finds
    // this weight and position.
    s.maxTakeOffWeight = d.maxTakeOffWeight;
    s.latitude = d.latitude;
    s.longitude = d.longitude;
    return loadRunway(s, con, d.runwayBit);
}

void selectLandingRunway(FlightState& s, Console& con) {
    // On the ground the pair does nothing; a digit that names no runway keeps the loaded one.
    if (pressed(s, kRunwayKey) && s.altitudeFt != 0.0f) loadRunway(s, con, s.digitKeys);
}

}  // namespace trijet
