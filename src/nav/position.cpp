#include "nav/position.h"

#include "console/numeric.h"

namespace trijet {

void integratePosition(FlightState& s) {
    const float degToRad = FlightState::degToRad;
    const float track = s.groundTrack * degToRad;

    // Each step is worked out in single precision and added to the double-precision position.
    float north = (cosF(track) * s.groundSpeed + 0.5f * s.accelNorth) * FlightState::metresToDegrees;
    s.latitude += north;
    s.latitudeSingle = static_cast<float>(s.latitude);

    // A degree of longitude is shorter by the cosine of the latitude just reached.
    float east = (sinF(track) * s.groundSpeed + 0.5f * s.accelEast) / cosF(s.latitudeSingle * degToRad) *
                 FlightState::metresToDegrees;
    s.longitude += east;
    s.longitudeSingle = static_cast<float>(s.longitude);
}

}  // namespace trijet
