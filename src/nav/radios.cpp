#include "nav/radios.h"

#include "console/formats.h"
#include "console/glyphs.h"
#include "console/numeric.h"
#include "core/compass.h"
#include "core/map_distance.h"

namespace trijet {

float bearingFormula(float north, float east) {
    return directionOf(north == 0.0f ? FlightState::epsilon : north, east);
}

namespace {

constexpr char vor1Mark = kSmallSquare;
constexpr char vor2Mark = kThickBar;
constexpr char adfMark = kHouse;

// A receiver: its phase of the rotor, the fields of its station and marker, where its readouts
// stand on the panel, and how its marker is placed.
struct Receiver {
    int16_t phase;
    float FlightState::*lat;
    float FlightState::*lon;
    float FlightState::*variation;    // nullptr for the ADF, which takes none
    int16_t FlightState::*markerX;
    int16_t FlightState::*markerY;
    int bearingRow, bearingColumn;    // stationBearing
    int relativeRow, relativeColumn;  // relativeBearing
    int dmeRow, dmeColumn;            // 0 for the ADF, which has no DME
    float markerCentreX;              // VOR map centre in plot units (the two VORs differ by 0.5)
    char mark;
};

constexpr Receiver receivers[] = {
    {1, &FlightState::vor1Lat, &FlightState::vor1Lon, &FlightState::vor1Variation, &FlightState::vor1MarkerX,
     &FlightState::vor1MarkerY, 15, 74, 16, 67, 15, 64, 81.0f, vor1Mark},
    {4, &FlightState::vor2Lat, &FlightState::vor2Lon, &FlightState::vor2Variation, &FlightState::vor2MarkerX,
     &FlightState::vor2MarkerY, 21, 74, 22, 67, 21, 64, 80.5f, vor2Mark},
    {5, &FlightState::adfLat, &FlightState::adfLon, nullptr, &FlightState::adfMarkerX, &FlightState::adfMarkerY,
     15, 6, 16, 6, 0, 0, 0.0f, adfMark},
};

void printDigitsAt(TextScreen& screen, int row, int column, int value) {
    screen.setCursor(row, column);
    screen.printFixedDigits(value, 3);
}

// The cell of a marker at (x, y) in plot units: y counts half rows, x 0.625 columns. The row
// and the column are set one after the other.
void writeMarkerCell(TextScreen& screen, int16_t x, int16_t y, char c) {
    screen.setCursorRow(roundToInt16(y * 0.5f));
    screen.setCursorColumn(roundToInt16(x * 0.625f));
    screen.printText(std::string_view(&c, 1));
}

// A blank over the last marker, whatever stands there now; nothing before the first one.
void eraseMarker(TextScreen& screen, int16_t x, int16_t y) {
    if (x != 0 && y != 0) writeMarkerCell(screen, x, y, ' ');
}

}  // namespace

void computeStation(FlightState& s, TextScreen& screen) {
    const float degToRad = FlightState::degToRad;
    const Receiver* receiver = nullptr;
    for (const Receiver& r : receivers) {
        if (r.phase == s.framePhase) receiver = &r;
    }
    if (receiver == nullptr) return;  // phases 2, 3 and 6
    s.navPointLat = s.*receiver->lat;
    s.navPointLon = s.*receiver->lon;
    s.navPointVariation = receiver->variation ? s.*receiver->variation : 0.0f;
    int16_t* markerX = &(s.*receiver->markerX);
    int16_t* markerY = &(s.*receiver->markerY);
    const bool isVor = receiver->variation != nullptr;

    const NmOffset offset = nmOffset(s.navPointLat, s.navPointLon, s.latitudeSingle, s.longitudeSingle);
    s.northOffset = offset.north;
    s.eastOffset = offset.east;
    if (s.northOffset == 0.0f) s.northOffset = FlightState::epsilon;

    // True bearing from the station to the aircraft.
    s.stationBearing = roundToInt16(bearingFormula(s.northOffset, s.eastOffset));

    // The station's magnetic bearing from the aircraft (by the station's variation) against the
    // magnetic heading (by the local one); for the ADF, true against true.
    float relative = isVor ? 180.0f + s.stationBearing + s.navPointVariation - s.magneticVariation - s.heading + 0.5f
                           : 180.0f + s.stationBearing - s.heading + 0.5f;
    s.relativeBearing = intoCompassRange(roundToInt16(relative));

    // The radial of the aircraft, or the magnetic bearing to the beacon.
    float shown = isVor ? s.stationBearing + s.navPointVariation + 0.5f
                        : s.stationBearing + s.magneticVariation - 180.0f + 0.5f;
    s.stationBearing = intoCompassRange(roundToInt16(shown));

    screen.setColour(Bright);
    printDigitsAt(screen, receiver->relativeRow, receiver->relativeColumn, s.relativeBearing);
    printDigitsAt(screen, receiver->bearingRow, receiver->bearingColumn, s.stationBearing);
    if (isVor) {
        s.dmeDistance = roundToInt16(sqrtF(s.northOffset * s.northOffset + s.eastOffset * s.eastOffset));
        screen.setCursor(receiver->dmeRow, receiver->dmeColumn);
        screen.printFormatted(fmtG, s.dmeDistance);
        s.plotRadius = static_cast<float>(s.dmeDistance) / s.mapScale * 0.2f + 1.75f;
    }
    screen.setColour(Normal);

    if (isVor) {
        // The radio map is heading-up; the ILS display takes its place while it is on.
        s.plotAngle = s.relativeBearing * degToRad;
        if (s.ilsMode != 0) return;
        eraseMarker(screen, *markerX, *markerY);
        if (!(25 * s.mapScale > s.dmeDistance)) return;  // out of range: the old cell stays blank
        *markerX = roundToInt16(2.0f * s.plotRadius * sinF(s.plotAngle) + receiver->markerCentreX);
        *markerY = roundToInt16(40.5f - s.plotRadius * cosF(s.plotAngle));
    } else {
        // The compass card is north-up.
        s.plotAngle = s.stationBearing * degToRad;
        eraseMarker(screen, *markerX, *markerY);
        *markerX = roundToInt16(6.0f * sinF(s.plotAngle) + 48.5f);
        *markerY = roundToInt16(40.0f - 2.6f * cosF(s.plotAngle));
    }
    writeMarkerCell(screen, *markerX, *markerY, receiver->mark);
}

}  // namespace trijet
