#include "nav/stations.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/initialise.h"
#include "core/station_records.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::screenText;

// Masks of the letters and digits as the decoding leaves them.
constexpr int16_t L = 16, X = 1, Y = 2, U = 32, V = 64, W = 128;
struct Pair {
    int16_t keyGroupB = 0, keyGroupC = 0, keyGroupD = 0;
    int16_t digitKeys = 0, digitKeysHigh = 0, arrowKeys = 0;
};
Pair letterL(int16_t digitKeys) { return {L, 0, 0, digitKeys, 0, 0}; }
Pair vorPair(int16_t letter, int16_t digitKeys, int16_t arrowKeys = 0) { return {0, letter, 0, digitKeys, 0, arrowKeys}; }

// A flight start (SPL, LON, EHN tuned, long range) with marks in the cells the tuning writes,
// to see which it rewrites.
struct Cockpit {
    Console con;
    FlightState s{};
    Cockpit() {
        s.mapScale = 5;
        initialiseFlight(s, con.random);
        for (auto [row, column] : {std::pair{14, 6}, {15, 70}, {21, 70}, {23, 58}}) {
            con.screen.setCursor(row, column);
            con.screen.printText(row == 23 ? "?" : "???");
        }
    }
    void select(const Pair& p) {
        s.keyGroupB = p.keyGroupB;
        s.keyGroupC = p.keyGroupC;
        s.keyGroupD = p.keyGroupD;
        s.digitKeys = p.digitKeys;
        s.digitKeysHigh = p.digitKeysHigh;
        s.arrowKeys = p.arrowKeys;
        selectStations(s, con.screen);
    }
    std::string adf() const { return screenText(con.screen, 14, 6, 8); }
    std::string vor1() const { return screenText(con.screen, 15, 70, 72); }
    std::string vor2() const { return screenText(con.screen, 21, 70, 72); }
    std::string range() const { return screenText(con.screen, 23, 58, 58); }
};

TEST(SelectStations, VorPairsTuneTheirSlotAndSetTheRange) {
    struct Case {
        const char* keys;
        Pair pair;
        const char *vor1, *vor2, *range;
        int16_t mapScale;
    };
    const Case cases[] = {
        {"V 0", vorPair(V, 1), "SPL", "SPL", "L", 5},  // SPL in both slots
        {"U 0", vorPair(U, 1), "SPL", "LON", "L", 5},
        {"W 1", vorPair(W, 2), "BUB", "LON", "L", 5},
        {"W 2", vorPair(W, 4), "KOK", "LON", "L", 5},
        {"V 3 space", vorPair(V, 8, 128), "HSD", "LON", "S", 1},
        {"V 3", vorPair(V, 8), "HSD", "LON", "L", 5},
        {"V 9", {0, V, 0, 0, 2, 0}, "SPL", "SPY", "L", 5},
        {"U 6", vorPair(U, 64), "SPL", "BIG", "L", 5},
        {"W 7", vorPair(W, 128), "SPL", "OLN", "L", 5},
        {"V Up", vorPair(V, 0, 8), "SPL", "LON", "L", 5},  // tunes nothing, still sets the range
        {"V Up space", vorPair(V, 0, 136), "SPL", "LON", "L", 5},
        {"V space", vorPair(V, 0, 128), "SPL", "LON", "S", 1},
        {"W 4", vorPair(W, 16), "SPL", "LON", "L", 5},  // no such row
    };
    for (const Case& c : cases) {
        Cockpit k;
        k.s.mapScale = 1;
        k.select(c.pair);
        EXPECT_EQ(k.vor1(), c.vor1) << c.keys;
        EXPECT_EQ(k.vor2(), c.vor2) << c.keys;
        EXPECT_EQ(k.range(), c.range) << c.keys;
        EXPECT_EQ(k.s.mapScale, c.mapScale) << c.keys;
        EXPECT_EQ(k.s.vor1Station.substr(0, 3), c.vor1) << c.keys;
        EXPECT_EQ(k.s.vor2Station.substr(0, 3), c.vor2) << c.keys;
        EXPECT_EQ(k.adf(), "EHN") << c.keys;
        EXPECT_EQ(k.con.screen.attributeAt(15, 70), kNormal);
    }
}

TEST(SelectStations, TunedVorsArePositionedFromTheirRecords) {
    Cockpit k;
    k.select(vorPair(V, 8));   // HSD:51.7236:3.85833:4.4 into VOR1
    k.select(vorPair(U, 32));  // U 5 tunes SFD:50.7600:0.12333:6.4 into VOR1
    k.select(vorPair(U, 128)); // U 7 tunes CLN:51.8483:1.15000:5.8 into VOR2
    EXPECT_EQ(k.s.vor1Lat, 50.76f);
    EXPECT_EQ(k.s.vor1Lon, 0.12333f);
    EXPECT_EQ(k.s.vor1Variation, 6.4f);
    EXPECT_EQ(k.s.vor2Lat, 51.8483f);
    EXPECT_EQ(k.s.vor2Lon, 1.15f);
    EXPECT_EQ(k.s.vor2Variation, 5.8f);
}

TEST(SelectStations, BeaconPairsTuneTheAdfAndAlwaysRewriteIt) {
    struct Case {
        const char* keys;
        Pair pair;
        const char* shown;
        float lat, lon;
    };
    const Case cases[] = {
        {"L 6", letterL(64), " GY", 51.13f, -0.31f},
        {"L 1", letterL(2), " OA", 52.4714f, 4.75361f},
        {"X 7", {0, 0, X, 128, 0, 0}, "THN", 51.1842f, 5.83389f},
        {"Y 6", {0, 0, Y, 64, 0, 0}, "DEN", 50.8823f, 4.03077f},
        {"Y 3", {0, 0, Y, 8, 0, 0}, "WOD", 51.4522f, -0.87833f},
        {"L 5", letterL(32), "EHN", 51.4756f, 5.59056f},  // no such rows: nothing tuned
        {"Y 4", {0, 0, Y, 16, 0, 0}, "EHN", 51.4756f, 5.59056f},
        {"X 8", {0, 0, X, 0, 1, 0}, "EHN", 51.4756f, 5.59056f},
        {"T Up", {0, 16, 0, 0, 0, 8}, "EHN", 51.4756f, 5.59056f},
    };
    for (const Case& c : cases) {
        Cockpit k;
        k.s.adfLat = k.s.adfLon = 0.0f;
        k.select(c.pair);
        EXPECT_EQ(k.adf(), c.shown) << c.keys;
        EXPECT_EQ(k.s.adfLat, c.lat) << c.keys;
        EXPECT_EQ(k.s.adfLon, c.lon) << c.keys;
        // The VOR identifiers and the range belong to U, V and W pairs only.
        EXPECT_EQ(k.vor1(), "???") << c.keys;
        EXPECT_EQ(k.range(), "?") << c.keys;
    }
}

// A slip of a digit in a record would put a station somewhere else or break its fields.
TEST(StationTable, RecordsKeepTheirLayoutAndPlausibleValues) {
    int rows = 0;
    for (const StationEntry& e : stationTable) {
        ++rows;
        std::string_view r = e.record;
        bool vor = e.slot != RadioSlot::Adf;
        ASSERT_EQ(r.size(), vor ? 23u : 19u) << r;
        EXPECT_EQ(r[3], ':') << r;
        EXPECT_EQ(r[11], ':') << r;
        if (vor) {
            EXPECT_EQ(r[19], ':') << r;
        }
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isupper(r[i]) || (i == 0 && r[i] == ' ')) << r;
        EXPECT_EQ(vor, std::string_view("UVW").find(e.letter) != std::string_view::npos) << r;

        float lat = recordField(r, 5, 11), lon = recordField(r, 13, 19);
        EXPECT_GT(lat, 50.5f) << r;
        EXPECT_LT(lat, 53.2f) << r;
        EXPECT_GT(lon, -0.9f) << r;
        EXPECT_LT(lon, 6.8f) << r;
        // Each station's own variation lies within half a degree of the local one by longitude.
        if (vor) {
            EXPECT_NEAR(recordTail(r, 3), 6.5f - 0.5f * lon, 0.5f) << r;
        }
        EXPECT_EQ(stationFor(e.letter, e.digit), &e) << r;
    }
    EXPECT_EQ(rows, 40);
}

}  // namespace
}  // namespace trijet
