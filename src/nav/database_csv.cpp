/*
 * Writes the station and runway tables as CSV. The records are run through parsers that fill a
 * temporary flight state, and the values are then read back from it, so the output shows what the
 * program itself computes with.
 */
#include "nav/database_csv.h"

#include <string>
#include <string_view>

#include "console/decimal.h"
#include "console/text_limits.h"
#include "core/flight_state.h"
#include "core/station_records.h"
#include "nav/runways.h"
#include "nav/stations.h"

namespace trijet {

void printStationsCsv(std::ostream& out) {
    out << "kind,ident,latitude_deg,longitude_deg\n";
    for (std::size_t i = 0; i < stationTable.size(); ++i) {
        const StationEntry& entry = stationTable[i];
        bool listed = false;
        // Looks only at earlier entries, so the first of several equal records is the one printed.
        for (std::size_t k = 0; k < i; ++k) listed = listed || stationTable[k].record == entry.record;
        if (listed) continue;  // SPL can be tuned into either VOR

        // Parsed as a tuned slot would parse it.
        FlightState s{};
        float latitude = 0.0f;
        float longitude = 0.0f;
        if (entry.slot == RadioSlot::Adf) {
            s.adfStation = entry.record;
            parseAdfStation(s);
            latitude = s.adfLat;
            longitude = s.adfLon;
        } else {
            // Entries of either VOR slot go through the VOR 1 parser, as only the position is
            // wanted.
            s.vor1Station = entry.record;
            parseVor1Station(s);
            latitude = s.vor1Lat;
            longitude = s.vor1Lon;
        }
        out << (entry.slot == RadioSlot::Adf ? "ADF" : "VOR/DME") << ',' << trimmed(entry.record.substr(0, 3)) << ','
            << shortestDecimal(latitude) << ',' << shortestDecimal(longitude) << '\n';
    }
}

void printRunwaysCsv(std::ostream& out) {
    out << "runway,heading_true_deg,length_nm,threshold_latitude_deg,threshold_longitude_deg,far_latitude_deg,"
           "far_longitude_deg\n";
    for (const RunwayEntry& entry : runwayTable) {
        // A new state for each runway keeps values of the previous one out; the record must be
        // stored before it is parsed.
        FlightState s{};
        s.runwayRecord = entry.record;
        parseRunwayRecord(s);
        out << trimmed(runwayName(s)) << ',' << s.runwayHeading << ',' << shortestDecimal(s.runwayLength) << ','
            << shortestDecimal(s.runwayThresholdLat) << ',' << shortestDecimal(s.runwayThresholdLon) << ','
            << shortestDecimal(s.runwayFarLat) << ',' << shortestDecimal(s.runwayFarLon) << '\n';
    }
}

}  // namespace trijet
