#pragma once
// Nautical miles on the map: 60 to a degree of latitude, the longitude scaled by the cosine of
// the mean latitude. The radios, the runway tasks and the flight log measure alike.
#include "console/numeric.h"
#include "core/flight_state.h"

namespace trijet {

struct NmOffset {
    float north;
    float east;
};

// Where (toLat, toLon) lies from (fromLat, fromLon).
inline NmOffset nmOffset(float fromLat, float fromLon, float toLat, float toLon) {
    const float north = (toLat - fromLat) * 60.0f;
    const float east =
        (toLon - fromLon) * 60.0f * cosF((toLat + fromLat) * FlightState::half * FlightState::degToRad);
    return {north, east};
}

// The distance the runway tasks measure: never exactly 0.
inline float runwayDistanceOf(NmOffset offset) {
    return sqrtF(offset.north * offset.north + offset.east * offset.east) + FlightState::epsilon;
}

// A runway point as the runway tasks and the flight log see it from (lat, lon): its offset, with
// a north of exactly 0 made epsilon for the bearing formula, and its distance.
struct RunwayPointView {
    float north;
    float east;
    float distance;
};

inline RunwayPointView runwayPointFrom(float lat, float lon, float pointLat, float pointLon) {
    const NmOffset offset = nmOffset(lat, lon, pointLat, pointLon);
    return {offset.north == 0.0f ? FlightState::epsilon : offset.north, offset.east, runwayDistanceOf(offset)};
}

}  // namespace trijet
