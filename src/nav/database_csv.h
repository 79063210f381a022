#pragma once
// The built-in stations and runways as CSV, for tools outside the program (the flight plots):
// the positions as the program reads them from its records, so no second copy of the tables.
#include <ostream>

namespace trijet {

// "kind,ident,latitude_deg,longitude_deg": each station of the station table once, in its order;
// the kind is "VOR/DME" or "ADF".
void printStationsCsv(std::ostream& out);

// "runway,heading_true_deg,length_nm,threshold_latitude_deg,threshold_longitude_deg,
// far_latitude_deg,far_longitude_deg": the touchdown point and the far point of each runway.
void printRunwaysCsv(std::ostream& out);

}  // namespace trijet
