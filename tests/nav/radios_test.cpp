/*
 * Checks what one radio computation leaves on the screen and in the flight state: bearing, radial
 * and distance readouts, and the markers on the map and the compass card. The frame phase picks
 * the station, 1 for VOR1, 4 for VOR2 and 5 for the ADF, and the other phases do nothing. Each
 * case builds its own radios, sets a position, changes the state where needed and only then
 * computes, because the markers are erased and drawn within that call.
 */
#include "nav/radios.h"

#include <gtest/gtest.h>

#include <string>

#include "core/station_records.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::screenText;

// The same coordinates as in the station records below; the two must be kept alike, or the
// distances in the cases no longer hold.
constexpr float splLat = 52.2847f, splLon = 4.75583f;
constexpr float lonLat = 51.4867f, lonLon = -0.465f;
constexpr float nmOfLatitude = 1.0f / 60.0f;
constexpr uint8_t vor1Mark = 0xFE, vor2Mark = 0x16, adfMark = 0x7F;

// SPL in VOR1, LON in VOR2, EHN on the ADF, long range.
struct Radios {
    Console con;
    FlightState s{};
    Radios() {
        // The last number is the station's own variation, which goes into the radial: due south of
        // SPL that is 180 + 3.9, shown as 184. The beacon has none. The records must be set before
        // they are parsed.
        s.vor1Station = "SPL:52.2847:4.75583:3.9";
        s.vor2Station = "LON:51.4867:-.46500:7.0";
        s.adfStation = "EHN:51.4756:5.59056";
        parseVor1Station(s);
        parseVor2Station(s);
        parseAdfStation(s);
        // 5 is the long range and 1 the short one; markers are drawn to 124 and 24 nm.
        s.mapScale = 5;
        s.magneticVariation = 4.0f;
    }
    // Sets just the single-precision position, which is what the computation reads.
    void at(float lat, float lon) {
        s.latitudeSingle = lat;
        s.longitudeSingle = lon;
    }
    void compute(int phase) {
        s.framePhase = static_cast<int16_t>(phase);
        computeStation(s, con.screen);
    }
    std::string text(int row, int column, int width = 3) const {
        return screenText(con.screen, row, column, column + width - 1);
    }
    uint8_t cell(int row, int column) const { return con.screen.characterAt(row, column); }
};

// The relative bearing adds the station's variation and takes off the local one: ahead of LON on
// heading 0 that is 7 - 4 + 0.5 = 3.5, rounded to 004. East and west of SPL, 0.1 degree of
// longitude is only 3.7 nm at this latitude, so 4 is shown.
TEST(Vor, ReadoutsByGeometry) {
    struct Case {
        const char* where;
        int phase;
        float lat, lon, heading, variation;
        const char *relative, *radial, *dme;
    };
    const Case cases[] = {
        // 10 nm due south: radial round(180 + 3.9 + 0.5) and round(180 + 7 + 0.5).
        {"south of SPL", 1, splLat - 10 * nmOfLatitude, splLon, 0.0f, 4.0f, "000", "184", "   10"},
        {"south of LON", 4, lonLat - 10 * nmOfLatitude, lonLon, 0.0f, 4.0f, "004", "188", "   10"},
        // Dead ahead with the station's variation equal to the local one: round(360.5) = 361.
        {"SPL ahead", 1, splLat - 10 * nmOfLatitude, splLon, 0.0f, 3.9f, "001", "184", "   10"},
        {"north of SPL", 1, splLat + 20 * nmOfLatitude, splLon, 180.0f, 4.0f, "000", "004", "   20"},
        // On the station's latitude the north offset counts as 0.0001 nm.
        {"east of SPL", 1, splLat, splLon + 0.1f, 0.0f, 4.0f, "270", "094", "    4"},
        {"west of SPL", 1, splLat, splLon - 0.1f, 0.0f, 4.0f, "090", "274", "    4"},
    };
    for (const Case& c : cases) {
        Radios r;
        r.at(c.lat, c.lon);
        r.s.heading = c.heading;
        r.s.magneticVariation = c.variation;
        r.compute(c.phase);
        // VOR1 has its readouts on rows 15 and 16, VOR2 on 21 and 22; the relative bearing is on
        // the lower row.
        int row = c.phase == 1 ? 15 : 21;
        EXPECT_EQ(r.text(row + 1, 67), c.relative) << c.where;
        EXPECT_EQ(r.text(row, 74), c.radial) << c.where;
        EXPECT_EQ(r.text(row, 64, 5), c.dme) << c.where;
        for (int column : {67, 74, 64}) EXPECT_EQ(r.con.screen.attributeAt(column == 67 ? row + 1 : row, column), kBright);
        EXPECT_EQ(r.con.screen.colour(), kNormal);
    }
}

// The first argument is the north offset, the second the east offset. A zero north offset is
// replaced by a tiny positive one, so both bearings lean towards north: just under 90 to the east,
// just over 270 to the west. The replaced value is the one kept in the state.
TEST(Vor, OnTheStationsLatitudeTheBearingLeansOffNinety) {
    EXPECT_LT(bearingFormula(0.0f, 5.0f), 90.0f);
    EXPECT_GT(bearingFormula(0.0f, 5.0f), 89.99f);
    EXPECT_GT(bearingFormula(0.0f, -5.0f), 270.0f);
    EXPECT_EQ(bearingFormula(3.0f, 0.0f), 0.0f);
    EXPECT_EQ(bearingFormula(-3.0f, 0.0f), 180.0f);

    Radios r;
    r.at(splLat, splLon + 0.1f);
    r.compute(1);
    EXPECT_EQ(r.s.northOffset, 0.0001f);
}

TEST(Adf, BeaconDueEast) {
    // Bearing from the beacon 270; heading 90 true, local variation 4: to the beacon
    // round(94.5) = 95, relative round(360.5) = 361. The house stands on the compass card at
    // x round(6 sin 95 + 48.5) = 54, y round(40 - 2.6 cos 95) = 40: row 20, column 34.
    Radios r;
    r.at(r.s.adfLat, r.s.adfLon - 0.2f);
    r.s.heading = 90.0f;
    r.compute(5);
    EXPECT_EQ(r.text(15, 6), "095");
    EXPECT_EQ(r.text(16, 6), "001");
    EXPECT_EQ(r.con.screen.attributeAt(15, 6), kBright);
    EXPECT_EQ(r.s.adfMarkerX, 54);
    EXPECT_EQ(r.s.adfMarkerY, 40);
    EXPECT_EQ(r.cell(20, 34), adfMark);
    EXPECT_EQ(r.con.screen.attributeAt(20, 34), kNormal);
    EXPECT_EQ(r.s.dmeDistance, 0) << "the ADF has no DME";
}

TEST(Markers, VorPlacedOnTheHeadingUpMap) {
    struct Case {
        const char* where;
        int phase;
        float lat, lon, variation;
        int16_t mapScale;
        int16_t x, y;
        int row, column;
    };
    // Radius dme / mapScale x 0.2 + 1.75; x = 2 r sin(relative) + 81 (80.5 for VOR2),
    // y = 40.5 - r cos(relative); the cell is row y / 2, column x x 0.625.
    const Case cases[] = {
        {"SPL ahead, 10 nm", 1, splLat - 10 * nmOfLatitude, splLon, 3.9f, 5, 81, 38, 19, 51},
        {"SPL ahead, short range", 1, splLat - 10 * nmOfLatitude, splLon, 3.9f, 1, 81, 37, 19, 51},
        {"SPL ahead, 24 nm short", 1, splLat - 24 * nmOfLatitude, splLon, 3.9f, 1, 81, 34, 17, 51},
        {"SPL behind, 124 nm", 1, splLat + 124 * nmOfLatitude, splLon, 3.9f, 5, 81, 47, 24, 51},
        {"LON ahead, 10 nm", 4, lonLat - 10 * nmOfLatitude, lonLon, 4.0f, 5, 81, 38, 19, 51},
    };
    // At 10 nm the radius is 10 / 5 x 0.2 + 1.75 = 2.15, so y is 38.35, rounded to 38, on row 19.
    // On the short range it is 3.75, y is 37, and half of that, 18.5, rounds up to row 19 again.
    for (const Case& c : cases) {
        Radios r;
        r.at(c.lat, c.lon);
        r.s.magneticVariation = c.variation;
        r.s.mapScale = c.mapScale;
        r.compute(c.phase);
        int16_t x = c.phase == 1 ? r.s.vor1MarkerX : r.s.vor2MarkerX;
        int16_t y = c.phase == 1 ? r.s.vor1MarkerY : r.s.vor2MarkerY;
        EXPECT_EQ(x, c.x) << c.where;
        EXPECT_EQ(y, c.y) << c.where;
        EXPECT_EQ(r.cell(c.row, c.column), c.phase == 1 ? vor1Mark : vor2Mark) << c.where;
        EXPECT_EQ(r.con.screen.attributeAt(c.row, c.column), kNormal);
    }
}

TEST(Markers, OutOfRangeErasesAndKeepsTheLastCell) {
    struct Case {
        int16_t mapScale;
        int distance;
    };
    const Case cases[] = {{1, 25}, {1, 30}, {5, 125}};
    for (const Case& c : cases) {
        Radios r;
        r.at(splLat - c.distance * nmOfLatitude, splLon);
        r.s.mapScale = c.mapScale;
        // An earlier marker at 85, 40, which is row 20 and column 53.125, rounded to 53. It must
        // go, yet its coordinates stay.
        r.s.vor1MarkerX = 85;
        r.s.vor1MarkerY = 40;
        r.con.screen.setCursor(20, 53);
        r.con.screen.printText("\xFE");
        r.compute(1);
        std::string dme = std::to_string(c.distance);
        EXPECT_EQ(r.text(15, 64, 5), std::string(5 - dme.size(), ' ') + dme) << c.distance;
        EXPECT_EQ(r.cell(20, 53), ' ') << c.distance;
        EXPECT_EQ(r.s.vor1MarkerX, 85);
        EXPECT_EQ(r.s.vor1MarkerY, 40);
        // Searches the whole map area, so a marker drawn anywhere else is found too. The distance
        // readout is still expected when the marker is not.
        for (int row = 13; row <= 24; ++row) {
            for (int column = 41; column <= 59; ++column) EXPECT_NE(r.cell(row, column), vor1Mark) << row << "," << column;
        }
    }
}

// The old cell is blanked without a look at what is in it. A zero in either coordinate means that
// there is no marker, so nothing is erased; the new marker is drawn in all the cases.
TEST(Markers, ErasingBlanksWhateverStandsInTheOldCell) {
    struct Case {
        const char* what;
        int16_t x, y;
        int row, column;
        char standing, after;
    };
    const Case cases[] = {
        {"the aircraft symbol", 80, 40, 20, 50, '+', ' '},
        {"the range letter", 93, 46, 23, 58, 'S', ' '},
        {"no marker yet", 0, 0, 1, 1, 'Q', 'Q'},
        {"half a marker", 80, 0, 1, 50, 'Q', 'Q'},
    };
    for (const Case& c : cases) {
        Radios r;
        r.at(splLat - 10 * nmOfLatitude, splLon);
        r.s.vor1MarkerX = c.x;
        r.s.vor1MarkerY = c.y;
        r.con.screen.setCursor(c.row, c.column);
        r.con.screen.printText(std::string(1, c.standing));
        r.compute(1);
        EXPECT_EQ(r.cell(c.row, c.column), c.after) << c.what;
        EXPECT_EQ(r.cell(19, 51), vor1Mark) << c.what;
    }
}

// With the ILS shown, the VOR marker is neither erased, drawn nor moved, so a sign in its old cell
// survives. The beacon's old marker at 49, 37 is erased from row 19, column 31.
TEST(Markers, IlsDisplayLeavesTheVorMapAloneButNotTheCompassCard) {
    Radios r;
    r.s.ilsMode = 1;
    r.at(splLat - 10 * nmOfLatitude, splLon);
    r.s.vor1MarkerX = 80;
    r.s.vor1MarkerY = 40;
    r.s.adfMarkerX = 49;
    r.s.adfMarkerY = 37;
    r.con.screen.setCursor(20, 50);
    r.con.screen.printText("#");
    r.con.screen.setCursor(19, 31);
    r.con.screen.printText("\x7F");
    r.compute(1);
    EXPECT_EQ(r.cell(20, 50), '#');
    EXPECT_EQ(r.cell(19, 51), ' ');
    EXPECT_EQ(r.s.vor1MarkerX, 80);
    EXPECT_EQ(r.text(15, 74), "184") << "the readouts still run";
    r.compute(5);
    EXPECT_EQ(r.cell(19, 31), ' ');
    // Adding 4 before the division by 8 rounds x times 0.625 to the nearest column. The row is
    // halved without rounding, which fits here because y comes out even, at 42.
    EXPECT_EQ(r.cell(r.s.adfMarkerY / 2, (r.s.adfMarkerX * 5 + 4) / 8), adfMark);
}

TEST(Markers, OneStationInBothSlotsReadsAlikeAndPlotsHalfAUnitApart) {
    // 14 nm due west of SPL, heading 0: relative 90, radius 14 / 5 x 0.2 + 1.75 = 2.31,
    // x = 4.62 + 81 -> 86 (column 54) and 4.62 + 80.5 -> 85 (column 53).
    Radios r;
    // Copying the record alone changes nothing; the station's position is taken over when it is
    // parsed.
    r.s.vor2Station = r.s.vor1Station;
    parseVor2Station(r.s);
    r.at(splLat, 4.37441f);
    r.compute(1);
    r.compute(4);
    EXPECT_EQ(r.text(15, 64, 13), r.text(21, 64, 13));
    EXPECT_EQ(r.text(16, 67), r.text(22, 67));
    EXPECT_EQ(r.text(15, 64, 13), "   14     274");
    EXPECT_EQ(r.text(16, 67), "090");
    EXPECT_EQ(r.s.vor1MarkerX, 86);
    EXPECT_EQ(r.s.vor2MarkerX, 85);
    EXPECT_EQ(r.s.vor1MarkerY, r.s.vor2MarkerY);
    // Half of y, rounded up: 40 gives row 20 and 41 gives row 21.
    EXPECT_EQ(r.cell(r.s.vor1MarkerY / 2 + r.s.vor1MarkerY % 2, 54), vor1Mark);
    EXPECT_EQ(r.cell(r.s.vor1MarkerY / 2 + r.s.vor1MarkerY % 2, 53), vor2Mark);
}

TEST(Radios, PhasesTwoThreeAndSixDoNothing) {
    for (int phase : {2, 3, 6}) {
        Radios r;
        r.at(splLat - 10 * nmOfLatitude, splLon);
        // A value set by hand, so that a computation in an idle phase would be seen to overwrite
        // it; the unchanged screen revision shows that nothing was written either.
        r.s.stationBearing = 77;
        uint64_t before = r.con.screen.revision();
        r.compute(phase);
        EXPECT_EQ(r.con.screen.revision(), before) << phase;
        EXPECT_EQ(r.s.stationBearing, 77) << phase;
        EXPECT_EQ(r.s.northOffset, 0.0f) << phase;
    }
}

}  // namespace
}  // namespace trijet
