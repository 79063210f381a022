/*
 * Plain arithmetic on angles in degrees; no function here keeps state or calls another.
 */
#include "core/compass.h"

#include "console/numeric.h"
#include "core/flight_state.h"

namespace trijet {

float directionOf(float north, float east) {
    // The arctangent only spans -90 to 90, so the signs of north and east pick the half: north -1,
    // east 1 gives -45, then 135.
    float angle = atanF(east / north) / FlightState::degToRad;
    if (north < 0.0f) return angle + 180.0f;
    if (east < 0.0f) return angle + 360.0f;
    return angle;
}

int16_t intoCompassRange(int16_t direction) {
    if (direction < 0) return static_cast<int16_t>(direction + 360);
    if (direction >= 360) return static_cast<int16_t>(direction - 360);
    return direction;
}

float signedAngle(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

int16_t displayedHeading(float heading, float magneticVariation) {
    int16_t shown = roundToInt16(heading + magneticVariation + FlightState::half);
    return shown >= 360 ? static_cast<int16_t>(shown - 360) : shown;
}

}  // namespace trijet
