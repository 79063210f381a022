#include "nav/radios.h"

#include "console/numeric.h"

namespace trijet {

float bearingFormula(float north, float east) {
    if (north == 0.0f) north = FlightState::epsilon;
    float angle = atanF(east / north) / FlightState::degToRad;
    if (north < 0.0f) return angle + 180.0f;
    if (east < 0.0f) return angle + 360.0f;
    return angle;
}

void computeStation(FlightState&, Console&) {}

}  // namespace trijet
