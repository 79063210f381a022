#pragma once
// The fixed-layout text records of the navigation database, read by character position: the
// decimal fields, and the three radio slots parsed from the records they hold.
#include <cstddef>
#include <string_view>

#include "core/flight_state.h"

namespace trijet {

// The decimal value (optional minus, optional digits before the point) of positions
// first..last, counted from 1. A field that does not read as a number counts as 0.
float recordField(std::string_view record, std::size_t first, std::size_t last);
// The same for the last `length` characters of the record.
float recordTail(std::string_view record, std::size_t length);

// "SPL:52.2847:4.75583:3.9": latitude 5-11, longitude 13-19, variation the last three.
void parseVor1Station(FlightState& s);
void parseVor2Station(FlightState& s);
// "EHN:51.4756:5.59056": latitude 5-11, longitude the last seven.
void parseAdfStation(FlightState& s);

}  // namespace trijet
