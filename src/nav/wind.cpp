#include "nav/wind.h"

#include "console/numeric.h"
#include "core/compass.h"

namespace trijet {

namespace {

// Bands of the layered wind, in metres.
constexpr float veeringTop = 2000.0f;
constexpr float upperTop = 9000.0f;
constexpr float jetBottom = 9500.0f;
constexpr float jetTop = 11000.0f;
constexpr float fadeTop = 11500.0f;
constexpr float bandDepth = 500.0f;

// Direction over England up to 1 degree east, over the Netherlands from 3 degrees east, a
// straight turn between.
int16_t surfaceDirection(const FlightState& s, float lon) {
    float base = s.windDirectionBase;
    if (lon >= 3.0f) return roundToInt16(base + 150.0f);
    if (lon > 1.0f) return roundToInt16(base + 75.0f * (lon - 1.0f));
    return s.windDirectionBase;
}

}  // namespace

void updateWindAloft(FlightState& s) {
    const float lon = s.longitudeSingle;
    const float h = s.altitudeM;

    s.windDirection = surfaceDirection(s, lon);
    s.upperWindDirection = addSat(s.windDirection, 4 * s.windVeer);

    // Where the band says "not changed", the last update's value stays.
    bool directionChanged = true;
    if (h < veeringTop) {
        s.windSpeedNow = s.surfaceWindSpeed + (s.upperWindSpeed - s.surfaceWindSpeed) * h / veeringTop;
        s.windDirectionNow = roundToInt16(s.windDirection + s.windVeer * h / bandDepth);
    } else if (h < upperTop) {
        s.windSpeedNow = s.upperWindSpeed;
        s.windDirectionNow = s.upperWindDirection;
    } else if (h < jetBottom) {
        s.layerFraction = (h - upperTop) / bandDepth;
        s.windSpeedNow = s.upperWindSpeed + s.jetStreamSpeed * (s.layerFraction * s.layerFraction);
        // Arithmetically towards 278, not the short way round the compass.
        s.windDirectionNow = roundToInt16(s.upperWindDirection +
                                          (s.jetStreamDirection - s.upperWindDirection) * s.layerFraction);
    } else if (h < jetTop) {
        s.windSpeedNow = s.jetStreamSpeed + s.upperWindSpeed;
        s.windDirectionNow = s.jetStreamDirection;
    } else if (h > jetTop && h < fadeTop) {
        s.layerFraction = (fadeTop - h) / bandDepth;
        s.windSpeedNow = (s.jetStreamSpeed + s.upperWindSpeed) * (s.layerFraction * s.layerFraction);
        directionChanged = false;
    } else {
        directionChanged = false;
    }
    if (directionChanged) s.windDirectionNow = intoCompassRange(s.windDirectionNow);

    s.magneticVariation = 6.5f - 0.5f * lon;
    if (s.magneticVariation < 0.0f) s.magneticVariation = 0.0f;
    if (s.magneticVariation > 8.0f) s.magneticVariation = 8.0f;
}

void computeWindTriangle(FlightState& s) {
    const float degToRad = FlightState::degToRad;
    const float w = s.windSpeedNow;
    const float v = s.horizontalSpeed;

    s.windAngle = (s.heading - s.windDirectionNow + 180.0f) * degToRad;
    const float cosAngle = cosF(s.windAngle);
    const float tailwind = w * cosAngle;  // the part of the wind along the heading

    if (s.altitudeM > 0.0f) {
        // A sum of two squares, but rounding can take it a hair below 0 when a head wind as
        // strong as the airspeed all but stops the aircraft over the ground.
        float squared = w * w + 2.0f * w * v * cosAngle + s.horizontalSpeedSquared;
        s.groundSpeed = sqrtF(squared > 0.0f ? squared : 0.0f);

        float across = w * sinF(s.windAngle);
        float along = tailwind + v;
        // No speed along the heading: the track stands square to it, or on it when there is
        // no motion at all.
        float drift;
        if (along != 0.0f) {
            drift = atanF(across / along) / degToRad;
        } else {
            drift = across > 0.0f ? 90.0f : (across < 0.0f ? -90.0f : 0.0f);
        }
        s.groundTrack = s.heading - drift;
    } else {
        s.groundSpeed = tailwind + v;
        s.groundTrack = s.heading;
        if (s.groundSpeed < 0.2f) s.groundSpeed = 0.0f;
    }
    s.groundSpeedKnots = roundToInt16(FlightState::msToKnots * s.groundSpeed);

    if (s.groundTrack >= 360.0f) {
        s.groundTrack -= 360.0f;
    } else if (s.groundTrack < 0.0f) {
        s.groundTrack += 360.0f;
    }

    s.trackDisplay = displayedHeading(s.groundTrack, s.magneticVariation);
}

}  // namespace trijet
