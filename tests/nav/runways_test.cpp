/*
 * Checks the runway records, the six departures built on them, and the two ways of changing
 * runway: loading by bit and the key pair in flight. Records are tested against literal values and
 * also by geometry, from the distance and bearing between their parsed points. A record has to be
 * in the state before it is parsed, since the parser takes its text from there. Tests with a
 * console put a FakeMachine on it first and read the runway name back from row 21 of the screen.
 */
#include "nav/runways.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

TEST(RunwayRecord, ParsesEveryField) {
    struct Case {
        // A mask with a single bit set, not a row index: 32 selects LHR 10R.
        int bit;
        int16_t heading;
        // The touchdown pair is compared with the runwayThreshold fields. Comparison is exact
        // against float literals, so a field cut short by one digit fails.
        float length, farLat, farLon, touchdownLat, touchdownLon;
    };
    const Case cases[] = {
        {1, 238, 1.971f, 52.2894f, 4.73212f, 52.3054f, 4.77387f},
        {2, 183, 1.944f, 52.3001f, 4.73996f, 52.3297f, 4.74250f},
        {32, 90, 1.974f, 51.4686f, -0.43153f, 51.4686f, -0.48f},
        {64, 78, 1.513f, 51.1498f, -0.1668f, 51.1451f, -0.2019f},
    };
    for (const Case& c : cases) {
        FlightState s{};
        s.runwayRecord = runwayRecordFor(c.bit);
        parseRunwayRecord(s);
        EXPECT_EQ(s.runwayHeading, c.heading) << c.bit;
        EXPECT_EQ(s.runwayLength, c.length) << c.bit;
        EXPECT_EQ(s.runwayFarLat, c.farLat) << c.bit;
        EXPECT_EQ(s.runwayFarLon, c.farLon) << c.bit;
        EXPECT_EQ(s.runwayThresholdLat, c.touchdownLat) << c.bit;
        EXPECT_EQ(s.runwayThresholdLon, c.touchdownLon) << c.bit;
    }
}

// Distance in nautical miles and true bearing from one point to another, flat-earth as the
// navigation does it: 60 nm per degree of latitude, longitude scaled by the mean latitude.
struct Leg {
    double distance;
    double bearing;
};
// For LHR 10R, from longitude -0.48 to -0.43153 at latitude 51.4686, north is 0 and east is
// 0.04847 x 60 x 0.623 = 1.81 nm, on bearing 90.
Leg legBetween(double lat1, double lon1, double lat2, double lon2) {
    const double degToRad = 3.14159265358979 / 180.0;
    double north = (lat2 - lat1) * 60.0;
    double east = (lon2 - lon1) * 60.0 * std::cos((lat1 + lat2) / 2.0 * degToRad);
    // East goes first so that the angle runs clockwise from north. Westerly legs come out
    // negative: ASD 24 gives about -122, which becomes 238.
    double bearing = std::atan2(east, north) / degToRad;
    if (bearing < 0) bearing += 360.0;
    return {std::hypot(north, east), bearing};
}

// A mistyped digit in a record would put a runway or a departure somewhere else.
TEST(RunwayRecord, PointsLieOnTheCentreLineOfTheHeading) {
    // Walks the table itself, so a row added later is checked too.
    for (const RunwayEntry& entry : runwayTable) {
        FlightState s{};
        s.runwayRecord = entry.record;
        parseRunwayRecord(s);
        Leg leg = legBetween(s.runwayThresholdLat, s.runwayThresholdLon, s.runwayFarLat, s.runwayFarLon);
        // Rotterdam's points give 236.89 for its 237: the records hold about a tenth of a degree.
        EXPECT_NEAR(leg.bearing, s.runwayHeading, 0.15) << entry.record;
        // The recorded length exceeds the distance between the two points by a nearly constant
        // amount: for LHR 10R, 1.974 - 1.812 = 0.162.
        EXPECT_NEAR(s.runwayLength - leg.distance, 0.16, 0.02) << entry.record;
    }
}

TEST(Departure, SetsWeightPositionAndRunway) {
    struct Case {
        int choice;
        int16_t maxTakeOffWeight;
        // Doubles, unlike the float fields of the record: a position that had passed through float
        // would no longer equal 52.3067.
        double latitude, longitude;
        const char* name;
    };
    const Case cases[] = {
        {1, 250, 52.3067, 4.77728, "ASD 24 "},  {2, 250, 52.3208, 4.79692, "ASD 27 "},
        {3, 207, 51.9635, 4.45196, "RTD 24 "},  {4, 220, 50.9234, 5.77796, "MST 22 "},
        {5, 250, 51.4686, -0.4841, "LHR 10R"},  {6, 220, 51.1446, -0.20575, "LGW 08 "},
    };
    for (const Case& c : cases) {
        Console con;
        FakeMachine m(con);
        FlightState s{};
        s.departureChoice = static_cast<int16_t>(c.choice);
        EXPECT_TRUE(setDeparture(s, con, c.choice));
        EXPECT_EQ(s.maxTakeOffWeight, c.maxTakeOffWeight);
        EXPECT_EQ(s.latitude, c.latitude);
        EXPECT_EQ(s.longitude, c.longitude);
        EXPECT_EQ(s.runwayRecord.substr(0, 7), c.name);

        // The start lies on the centre line, about 0.15 nm before the touchdown point.
        Leg toTouchdown = legBetween(s.latitude, s.longitude, s.runwayThresholdLat, s.runwayThresholdLon);
        EXPECT_NEAR(toTouchdown.distance, 0.15, 0.03) << c.name;
        // Wider than the 0.15 degrees allowed for whole runways, because the leg is so short: half
        // a unit in the fourth decimal of latitude is 0.003 nm, which over 0.15 nm turns the
        // bearing by about one degree.
        EXPECT_NEAR(toTouchdown.bearing, s.runwayHeading, 2.0) << c.name;
    }
}

TEST(Departure, MenuLinesNameTheRunways) {
    const char* lines[] = {
        "Amsterdam, Holland - Runway 24", "Amsterdam, Holland - Runway 27",   "Rotterdam, Holland - Runway 24",
        "Maastricht, Holland - Runway 22", "London Heathrow, UK - Runway 10R", "London Gatwick, UK - Runway 08",
    };
    // The bound is the table's size, so `lines` needs one string per row, in table order.
    for (std::size_t i = 0; i < departureTable.size(); ++i) EXPECT_EQ(departureTable[i].menuLine, lines[i]);
}

TEST(LoadRunway, FirstLoadStartsTheFlight) {
    Console con;
    FakeMachine m(con);
    FlightState s{};
    // Choice 5 and bit 32 both stand for LHR 10R, so the departure and the loaded runway agree.
    s.departureChoice = 5;
    EXPECT_TRUE(loadRunway(s, con, 32));
    EXPECT_EQ(s.runwaySelectedOnce, 1);
    // initialiseFlight has run: heading within two degrees of the runway, radios preset.
    EXPECT_GE(s.heading, 88.0f);
    EXPECT_LE(s.heading, 92.0f);
    EXPECT_EQ(s.vor1Station, "SPL:52.2847:4.75583:3.9");
    // The state began with zero wind, so a value of 6 or more shows that the weather was set.
    EXPECT_GE(s.surfaceWindSpeed, 6);
    // Nothing is written on the screen yet: the preparation comes next.
    EXPECT_EQ(screenText(con.screen, 21, 13, 19), "       ");
}

TEST(LoadRunway, LaterLoadsWriteTheNameAndKeepTheFlight) {
    struct Case {
        int bit;
        const char* shown;
    };
    // Bits that are no runway keep the record and still parse and rewrite it.
    const Case cases[] = {{2, "ASD 19R"}, {64, "LGW 08 "}, {0, "ASD 24 "}, {128, "ASD 24 "}, {3, "ASD 24 "}};
    for (const Case& c : cases) {
        Console con;
        FakeMachine m(con);
        FlightState s{};
        // With this flag already 1 the load counts as a later one: it returns false and leaves the
        // flight alone.
        s.runwaySelectedOnce = 1;
        s.runwayRecord = runwayRecordFor(1);
        // Far from every runway heading used here, so a second flight start, which sets the
        // heading near the runway's, would show.
        s.heading = 123.0f;
        // Cleared because an unchanged record would otherwise hide whether it was parsed again.
        s.runwayHeading = 0;
        EXPECT_FALSE(loadRunway(s, con, c.bit));
        EXPECT_EQ(screenText(con.screen, 21, 13, 19), c.shown) << c.bit;
        EXPECT_EQ(con.screen.attributeAt(21, 13), kNormal);
        EXPECT_EQ(s.runwayRecord.substr(0, 7), c.shown);
        EXPECT_NE(s.runwayHeading, 0) << "parsed again";
        EXPECT_EQ(s.heading, 123.0f) << "no second flight start";
    }
}

TEST(LandingRunway, DAndADigitWhileAirborne) {
    struct Case {
        const char* keys;
        // Digits up to 7 set bit 1 << digit in digitKeys, so 6 is 64; 9 arrives as 2 in
        // digitKeysHigh. In keyGroupA, D is 16 and A is 2.
        int16_t keyGroupA, digitKeys, digitKeysHigh;
        // Any height above zero counts as airborne, even half a foot; exactly 0 is the ground.
        float altitudeFt;
        const char* record;  // first seven characters afterwards
        const char* shown;   // row 21, columns 13-19
    };
    const Case cases[] = {
        {"D 1 airborne", 16, 2, 0, 1500.0f, "ASD 19R", "ASD 19R"},
        {"D 6 airborne", 16, 64, 0, 0.5f, "LGW 08 ", "LGW 08 "},
        {"D 1 on the ground", 16, 2, 0, 0.0f, "LHR 10R", "???????"},
        {"D 7 airborne", 16, 128, 0, 1500.0f, "LHR 10R", "LHR 10R"},  // keeps it, writes it again
        {"D 9 airborne", 16, 0, 2, 1500.0f, "LHR 10R", "LHR 10R"},
        {"A 1 airborne", 2, 2, 0, 1500.0f, "LHR 10R", "???????"},
    };
    for (const Case& c : cases) {
        Console con;
        FakeMachine m(con);
        FlightState s{};
        s.runwaySelectedOnce = 1;
        s.runwayRecord = runwayRecordFor(32);
        parseRunwayRecord(s);
        s.altitudeFt = c.altitudeFt;
        s.keyGroupA = c.keyGroupA;
        s.digitKeys = c.digitKeys;
        s.digitKeysHigh = c.digitKeysHigh;
        // The marks tell a name written again from a row left alone: D 7 keeps the record but
        // replaces them, while A 1 leaves them standing.
        con.screen.setCursor(21, 13);
        con.screen.printText("???????");
        selectLandingRunway(s, con);
        EXPECT_EQ(s.runwayRecord.substr(0, 7), c.record) << c.keys;
        EXPECT_EQ(screenText(con.screen, 21, 13, 19), c.shown) << c.keys;
    }
}

}  // namespace
}  // namespace trijet
