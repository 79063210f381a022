/*
 * Cuts fixed-position fields out of a station's text record and stores them in the flight state as
 * floats, so each parser must run after its record text has been set.
 */
#include "core/station_records.h"

#include "console/decimal.h"

namespace trijet {

namespace {

float decimalValue(std::string_view field) {
    float value = 0.0f;
    auto [end, error] = readDecimal(field.data(), field.data() + field.size(), value);
    (void)end;
    return error == std::errc{} ? value : 0.0f;
}

}  // namespace

float recordField(std::string_view record, std::size_t first, std::size_t last) {
    // Guards substr, which throws when the start lies beyond the end; a last position past the end
    // is simply clipped.
    if (first == 0 || first > record.size()) return 0.0f;
    // Positions 5 to 11 become substr(4, 7).
    return decimalValue(record.substr(first - 1, last - first + 1));
}

float recordTail(std::string_view record, std::size_t length) {
    // A record shorter than the length asked for is read whole.
    return decimalValue(record.substr(record.size() >= length ? record.size() - length : 0));
}

void parseVor1Station(FlightState& s) {
    s.vor1Lat = recordField(s.vor1Station, 5, 11);
    s.vor1Lon = recordField(s.vor1Station, 13, 19);
    s.vor1Variation = recordTail(s.vor1Station, 3);
}

void parseVor2Station(FlightState& s) {
    s.vor2Lat = recordField(s.vor2Station, 5, 11);
    s.vor2Lon = recordField(s.vor2Station, 13, 19);
    s.vor2Variation = recordTail(s.vor2Station, 3);
}

void parseAdfStation(FlightState& s) {
    s.adfLat = recordField(s.adfStation, 5, 11);
    s.adfLon = recordTail(s.adfStation, 7);
}

}  // namespace trijet
