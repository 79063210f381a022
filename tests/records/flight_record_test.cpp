/*
 * Checks how a flight's final state becomes a record and then the text the pilot reads. Each test
 * fills in a flight state by hand, passes it to flightRecordOf with the outcome, whether the
 * program quit and how many touchdowns came before the pilot took over, and gives the record to
 * flightSummary. The tests start from one shared landing and change only the fields that matter,
 * so a line in the text can be traced back to the field that brought it in or kept it out.
 */
#include "records/flight_record.h"

#include <gtest/gtest.h>

#include <sstream>

namespace trijet {
namespace {

// After a landing on Rotterdam 24 from Amsterdam 24, standing on the runway.
FlightState landedAtRotterdam() {
    // Value-initialised, so a field not set below is zero; the bank is one, hence "bank 0" in the
    // summary.
    FlightState s{};
    s.departureChoice = 1;
    s.runwayRecord = "RTD 24 :237:1.349:51.9514:4.42174:51.9622:4.44861";
    // One frame counts as one second: 624 is 10 * 60 + 24, told as 10 min 24 s.
    s.elapsedFrames = 624;
    s.touchdownCount = 1;
    // The signs carry the direction and the text turns them into words or drops them: -167.4
    // becomes 167 ft/min, the centre offset of -12 becomes 12 ft left, and a crab of +1.24 becomes
    // 1.2 right.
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

    // From here the state is that of a second touchdown with the aircraft still rolling. The text
    // then counts the touchdowns and calls its figures those of the last one.
    s.rollStopped = 0;
    s.touchdownCount = 2;
    const std::string heavy = flightSummary(2, flightRecordOf(s, Outcome::HeavyLanding));
    // Compares only what stands before the figures. If the "last touchdown" line were missing,
    // find would give npos, the whole text would be compared and the check would fail.
    EXPECT_EQ(heavy.substr(0, heavy.find("\n  last touchdown 167 ft/min")),
              "Flight 2 from ASD 24, 10 min 24 s: heavy landing at RTD 24 (2 touchdowns)\n"
              "  the screen said: IT WAS A HEAVY LANDING !");
    // The roll's 3210 and 4890 ft are still in the state; rollStopped at 0 is what keeps them out
    // of the text.
    EXPECT_EQ(heavy.find("stopped"), std::string::npos);

    // A flight that never touched down: its record still names the departure runway and its
    // altitude is zero, so a restart is told as one on the ground.
    FlightState redraw{};
    redraw.departureChoice = 1;
    redraw.runwayRecord = "ASD 24 :238:1.971:52.2894:4.73212:52.3054:4.77387";
    redraw.elapsedFrames = 7;
    EXPECT_EQ(flightSummary(3, flightRecordOf(redraw, std::nullopt)), "Flight 3 from ASD 24, 7 s: restarted on the ground\n");
    // In the air and without a touchdown, the summary names no runway for the ending and has no
    // figures. 3725 s is 3600 + 2 * 60 + 5, and the exact 60 s below still prints its "0 s".
    redraw.altitudeFt = 3000;
    redraw.elapsedFrames = 3725;
    EXPECT_EQ(flightSummary(4, flightRecordOf(redraw, Outcome::HighSpeedStall)),
              "Flight 4 from ASD 24, 1 h 2 min 5 s: high speed stall\n"
              "  the screen said: YOU ARE IN AN IRRECOVERABLE HIGH SPEED STALL !\n");
    redraw.elapsedFrames = 60;
    EXPECT_EQ(flightSummary(5, flightRecordOf(redraw, Outcome::GroundImpact)),
              "Flight 5 from ASD 24, 1 min 0 s: ground impact\n  the screen said nothing: a crash\n");
    // The third argument says that the program quit; with no touchdown the ending is the bare
    // "quit", not "quit on the runway".
    EXPECT_EQ(flightRecordOf(redraw, std::nullopt, true).ending, "quit");
}

// The ending is what the pilot flew: a landing only once stopped, and only by the pilot's own
// arrival when the controls were taken from a recording with `before` arrivals in it.
TEST(FlightRecord, ALandingCountsOnceStoppedAndOnlyThePilotsOwn) {
    struct Case {
        const char* what;
        int touchdowns;  // in the flight state
        int before;      // when the pilot took the controls
        bool stopped;
        std::optional<Outcome> outcome;
        bool quit;
        const char* ending;
        int counted;  // the pilot's touchdowns
        const char* summary;
    };
    // The pilot's count is touchdowns less before: 2 - 1 leaves one landing of their own after a
    // touch-and-go, while 1 - 1 leaves none. With none, even a full stop is no landing, so that
    // case ends as a restart on the runway.
    for (const Case& c : {
             Case{"stopped, then restarted", 1, 0, true, std::nullopt, false, "landed", 1, "landed on RTD 24"},
             Case{"stopped, then quit", 1, 0, true, std::nullopt, true, "landed", 1, "landed on RTD 24"},
             Case{"quit while rolling", 1, 0, false, std::nullopt, true, "quit on the runway", 1, "quit on the runway"},
             Case{"restarted while rolling", 1, 0, false, std::nullopt, false, "restart on the runway", 1,
                  "restarted on the runway"},
             Case{"taken over in the air, landed", 1, 0, true, std::nullopt, true, "landed", 1, "landed on RTD 24"},
             Case{"taken over after a touch-and-go, landed", 2, 1, true, std::nullopt, true, "landed", 1,
                  "landed on RTD 24"},
             Case{"taken over rolling, quit", 1, 1, false, std::nullopt, true, "quit on the runway", 0,
                  "quit on the runway"},
             Case{"taken over rolling, stopped, restarted", 1, 1, true, std::nullopt, false, "restart on the runway",
                  0, "restarted on the runway"},
             Case{"taken over rolling, overran", 1, 1, false, Outcome::OverranRunway, false, "overran runway", 0,
                  "overran runway"},
         }) {
        FlightState s = landedAtRotterdam();
        s.touchdownCount = static_cast<int16_t>(c.touchdowns);
        s.rollStopped = c.stopped ? 1 : 0;
        // A fresh state for each case, so that nothing set for one reaches the next. The outcome,
        // when there is one, names the ending whatever the touchdowns say.
        const FlightRecord r = flightRecordOf(s, c.outcome, c.quit, c.before);
        EXPECT_EQ(r.ending, c.ending) << c.what;
        EXPECT_EQ(r.touchdowns, c.counted) << c.what;
        // Only the ending "landed" is a safe landing; leaving the runway, quitting or restarting
        // during the roll is not.
        EXPECT_EQ(landedSafely(r), std::string_view(c.ending) == "landed") << c.what;
        const std::string summary = flightSummary(1, r);
        EXPECT_EQ(summary.substr(0, summary.find('\n')), std::string("Flight 1 from ASD 24, 10 min 24 s: ") + c.summary)
            << c.what;
        // The recording's touchdown is not the pilot's: none of its figures are told.
        EXPECT_EQ(summary.find("touchdown 167 ft/min") != std::string::npos, c.counted > 0) << c.what << summary;
        // Two conditions must hold here: the aircraft stopped, and the touchdown was the pilot's.
        // A stop after taking over during the roll is left out although its distances are in the
        // state.
        EXPECT_EQ(summary.find("stopped 3210 ft") != std::string::npos, c.counted > 0 && c.stopped) << c.what;
    }
}

// Widens the figures far beyond a real landing, so that a change to the wording that overflows 80
// columns shows here first. The length is counted in bytes.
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
    // 32767 s is 9 h 6 min 7 s, which brings in the hours as well.
    s.elapsedFrames = 32767;
    std::istringstream lines(flightSummary(999, flightRecordOf(s, Outcome::CrashLanding)));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 80u) << line;
    // Without this count an empty summary would pass, as the loop would check nothing. A plain
    // landing has five lines; an ending the screen announced adds one.
    EXPECT_EQ(count, 6);
}

}  // namespace
}  // namespace trijet
