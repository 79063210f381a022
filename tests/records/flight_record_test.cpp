/*
 * Checks the text a pilot reads after a flight: a FlightState is filled by hand, flightRecordOf
 * turns it and the ending into a record, and flightSummary turns the record and a flight number
 * into lines. The first test changes a few fields at a time, so each expected text depends on the
 * state left by the steps above it. The second test feeds in extreme values and checks only the
 * width and the number of lines.
 */
#include "records/flight_record.h"

#include <gtest/gtest.h>

#include <sstream>

namespace trijet {
namespace {

// After a landing on Rotterdam 24 from Amsterdam 24, standing on the runway.
FlightState landedAtRotterdam() {
    FlightState s{};
    s.departureChoice = 1;
    s.runwayRecord = "RTD 24 :237:1.349:51.9514:4.42174:51.9622:4.44861";
    s.elapsedFrames = 624;
    s.touchdownCount = 1;
    // Signs carry the direction, and the summary turns them into words: -167.4 is printed as 167
    // ft/min, the offset of -12 as 12 ft left, the crab of 1.24 as 1.2 right.
    s.touchdownVerticalSpeed = -167.4f;
    s.touchdownIas = 142;
    s.touchdownIasOverVat = -3;
    s.touchdownPastStart = 1850;
    s.touchdownPastPoint = 1180;
    s.touchdownCentreOffset = -12;
    s.touchdownCrab = 1.24f;
    s.touchdownPitch = 1;
    s.touchdownGear = 12;
    s.touchdownFlaps = 35;
    s.rollStopped = 1;
    s.rollDistanceUsed = 3210;
    s.rollRunwayLeft = 4890;
    return s;
}

TEST(FlightRecord, TheSummaryTellsHowEachFlightEnded) {
    FlightState s = landedAtRotterdam();
    EXPECT_EQ(flightSummary(1, flightRecordOf(s, std::nullopt)),
              "Flight 1 from ASD 24, 10 min 24 s: landed on RTD 24\n"
              "  touchdown 167 ft/min, 142 kt (V AT -3), crab 1.2 right\n"
              "  1180 ft past the touchdown point, 12 ft left of the centre line\n"
              "  pitch 1.0, bank 0, gear down, flaps 35\n"
              "  stopped 3210 ft after the touchdown, 4890 ft of runway left\n");

    s.rollStopped = 0;
    s.touchdownCount = 2;
    const std::string heavy = flightSummary(2, flightRecordOf(s, Outcome::HeavyLanding));
    // Without the marker line, find gives npos, substr returns the whole text and the comparison
    // fails; so this also checks that a touchdown line follows the verdict.
    EXPECT_EQ(heavy.substr(0, heavy.find("\n  last touchdown 167 ft/min")),
              "Flight 2 from ASD 24, 10 min 24 s: heavy landing at RTD 24 (2 touchdowns)\n"
              "  the screen said: IT WAS A HEAVY LANDING !");
    EXPECT_EQ(heavy.find("stopped"), std::string::npos);

    FlightState redraw{};
    redraw.departureChoice = 1;
    redraw.runwayRecord = "ASD 24 :238:1.971:52.2894:4.73212:52.3054:4.77387";
    redraw.elapsedFrames = 7;
    EXPECT_EQ(flightSummary(3, flightRecordOf(redraw, std::nullopt)), "Flight 3 from ASD 24, 7 s: restarted on the ground\n");
    redraw.altitudeFt = 3000;
    // One frame counts as one second: 3725 is 3600 + 2 * 60 + 5.
    redraw.elapsedFrames = 3725;
    EXPECT_EQ(flightSummary(4, flightRecordOf(redraw, Outcome::HighSpeedStall)),
              "Flight 4 from ASD 24, 1 h 2 min 5 s: high speed stall\n"
              "  the screen said: YOU ARE IN AN IRRECOVERABLE HIGH SPEED STALL !\n");
    redraw.elapsedFrames = 60;
    EXPECT_EQ(flightSummary(5, flightRecordOf(redraw, Outcome::GroundImpact)),
              "Flight 5 from ASD 24, 1 min 0 s: ground impact\n  the screen said nothing: a crash\n");
    EXPECT_EQ(flightRecordOf(redraw, std::nullopt, true).ending, "quit");
}

TEST(FlightRecord, SummaryLinesFitTheTerminal) {
    FlightState s = landedAtRotterdam();
    s.touchdownVerticalSpeed = -1234.5f;
    s.touchdownIasOverVat = -123;
    s.touchdownPastPoint = -1234567;
    s.touchdownCentreOffset = 1234567;
    s.touchdownCrab = -179.9f;
    s.touchdownPitch = -10;
    s.touchdownBank = -30;
    s.touchdownGear = 3;
    s.touchdownCount = 300;
    s.rollDistanceUsed = 123456;
    s.rollRunwayLeft = -1234;
    s.elapsedFrames = 32767;
    std::istringstream lines(flightSummary(999, flightRecordOf(s, Outcome::CrashLanding)));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 80u) << line;
    // The ending, the screen's words, the touchdown, its place, the attitude and the stop:
    // rollStopped is still 1 from the landing.
    EXPECT_EQ(count, 6);
}

}  // namespace
}  // namespace trijet
