/*
 * Fills a FlightState before a flight in two steps: fixed numbers first, then values that depend
 * on the departure runway and on random draws. The second step reads runwayHeading and
 * departureChoice, so both must be set by then. Within it the heading comes first, because the
 * starting velocity is worked out from heading and wind together.
 */
#include "core/initialise.h"

#include <cmath>

#include "console/numeric.h"
#include "core/station_records.h"

namespace trijet {

void initialiseConstants(FlightState& s) {
    s.n1Setting = FlightState::idleN1;
    s.reverseFactor = 1.0f;
    s.grossMass = 200000.0f;
    s.fuelMass = 15000.0f;
    s.thrust = 1.0f;
    s.mapScale = 5;
    s.frameDelay = 1900;

    // Clean wing with the gear down: the coefficients for flaps 0 and slats 0.
    s.configDrag = 16;
    s.highAlphaDrag = 333;
    s.gearPosition = FlightState::gearDown;
    s.liftBase = 20;
    s.liftCurvature = 333;
    s.stallAngle = 10;
    s.gearLever = 1;

    // Where the moving marks of the panel start.
    s.horizonRow1 = s.horizonRow2 = s.horizonRow3 = s.horizonRow4 = 7;
    s.horizonCentreRow = 13;
    s.n1MarkerRow = 8;
    s.iasMarkerRow = 9;
    s.compassPointerX = 41;
    s.compassPointerY = 42;
    s.slatMarkerRow = 3;
    s.flapMarkerRow = 3;
    s.ilsMarkerY = 32;
    s.ilsMarkerX = 126;
}

void initialiseFlight(FlightState& s, RandomGenerator& random) {
    const float degToRad = FlightState::degToRad;

    s.heading = static_cast<float>(s.runwayHeading + 3 - randomInt(random, 4));
    s.lastHeading = s.heading;
    s.stationBearing = roundToInt16(s.heading);
    s.magneticVariation = 4.0f;

    // The presets go through the same parse as a tuned station.
    s.vor1Station = "SPL:52.2847:4.75583:3.9";
    parseVor1Station(s);
    s.vor2Station = "LON:51.4867:-.46500:7.0";
    parseVor2Station(s);
    s.adfStation = "EHN:51.4756:5.59056";
    parseAdfStation(s);

    s.surfaceWindSpeed = addSat(randomInt(random, 9), 5);
    s.windDirectionBase = addSat(randomInt(random, 79), 50);
    bool inTheNetherlands = s.departureChoice >= 1 && s.departureChoice <= 4;
    s.windDirection = inTheNetherlands ? addSat(s.windDirectionBase, 150) : s.windDirectionBase;
    // The sign is drawn in a statement of its own; inside the product below, C++ would not fix
    // which of the two draws comes first.
    int sign = randomInt(random, 1) == 1 ? -1 : 1;
    s.windVeer = static_cast<int16_t>((randomInt(random, 9) + 5) * sign);
    s.upperWindSpeed = addSat(randomInt(random, 9), 5);
    s.jetStreamSpeed = addSat(randomInt(random, 14), 30);
    s.jetStreamDirection = 278;

    // Only the wind along the heading counts: heading 90, wind direction 150 and speed 10 give 10
    // * cos(60) = 5, split into about 0 north and 5 east. More than 90 degrees apart, it turns
    // negative.
    float headWind = s.surfaceWindSpeed * cosF((s.heading - s.windDirection) * degToRad);
    s.velocityNorth = headWind * cosF(s.heading * degToRad);
    s.velocityEast = headWind * sinF(s.heading * degToRad);
}

}  // namespace trijet
