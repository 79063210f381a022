/*
 * Feeds a session hand-made flight states at its starts, ends and quits, then checks what comes
 * out: the summary text, the logbook as readLogbook reads it back, and the problem told when that
 * file cannot be written. No flying is simulated; the cases differ in the state at the start, the
 * state at the end, the outcome and the debriefs. Each flightStarted is followed by its
 * flightEnded or programQuit before the next one. The last test checks flyAgainLine, which needs
 * no session.
 */
#include "records/session_flights.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "records/logbook.h"
#include "support/temp_folder.h"

namespace trijet {
namespace {

using test_support::TempFolder;

// Everything unset is zero, so the aircraft is at no altitude and has no touchdown. The summaries
// name the runway by the start of the record, ASD 24, and count an elapsed frame as a second: 6
// frames are told as 6 s.
FlightState atAmsterdam() {
    FlightState s{};
    s.departureChoice = 1;
    s.runwayRecord = "ASD 24 :238:1.971:52.2894:4.73212:52.3054:4.77387";
    s.elapsedFrames = 6;
    return s;
}

// 700 frames are told as 11 min 40 s (660 + 40), and the vertical speed of -180 as 180 ft/min,
// without its sign.
FlightState landed() {
    FlightState s = atAmsterdam();
    s.elapsedFrames = 700;
    s.touchdownCount = 1;
    s.touchdownVerticalSpeed = -180;
    s.touchdownGear = 12;
    s.rollStopped = 1;
    return s;
}

// A wind redraw, a safe landing ended by the restart command, a crash, and the quit after it.
void flySession(SessionFlights& session) {
    session.flightStarted(atAmsterdam());
    // Ending in the very state it started in, this flight never left the ground. It is told only
    // in the closing count, yet it keeps number 1, so the landing is Flight 2.
    session.flightEnded(atAmsterdam(), std::nullopt);
    session.flightStarted(atAmsterdam());
    session.flightEnded(landed(), std::nullopt);
    session.flightStarted(atAmsterdam());
    FlightState crash = landed();
    crash.touchdownVerticalSpeed = -900;
    session.flightEnded(crash, Outcome::CrashLanding);
    // The crash has already ended its flight, so this quit must add none: the logbook is expected
    // to hold two entries, not three.
    session.programQuit(crash);
}

TEST(SessionFlights, EachFlightThatLeftTheGroundIsToldAndLogged) {
    TempFolder folder;
    const std::string path = folder.path + "/trijet/logbook.csv";
    // A fixed clock, 365 days in seconds, makes the entry's time known. The expected text goes
    // through logbookTime too, so the test itself spells out no time format or zone.
    SessionFlights session(path, [] { return std::time_t{86400 * 365}; });
    flySession(session);

    const std::string summary = session.summary();
    EXPECT_EQ(summary.find("Flight 1"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("Flight 2 from ASD 24, 11 min 40 s: landed on ASD 24\n  touchdown 180 ft/min"), 0u) << summary;
    EXPECT_NE(summary.find("\nFlight 3 from ASD 24, 11 min 40 s: crash landing at ASD 24\n"
                            "  the screen said: IT WAS A CRASH LANDING !\n  touchdown 900 ft/min"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\n(and 1 flight restarted before leaving the ground)\n"), std::string::npos) << summary;

    std::ifstream in(path);
    const LogbookContents book = readLogbook(in, path);
    EXPECT_TRUE(book.warnings.empty());
    ASSERT_EQ(book.entries.size(), 2u);
    EXPECT_EQ(book.entries[0].flight.ending, "landed");
    EXPECT_EQ(book.entries[1].flight.ending, "crash landing");
    EXPECT_EQ(book.entries[0].when, logbookTime(86400 * 365));
}

TEST(SessionFlights, ALogbookThatCannotBeWrittenIsOneProblemAndTheFlightsAreStillTold) {
    TempFolder folder;
    // A plain file where the path needs a folder makes the write fail for every user, even one
    // whom file permissions would not stop.
    std::ofstream(folder.path + "/file") << "not a folder\n";
    SessionFlights session(folder.path + "/file/trijet/logbook.csv");
    flySession(session);
    EXPECT_EQ(session.problem(), "the logbook '" + folder.path + "/file/trijet/logbook.csv' was not written: Not a directory");
    EXPECT_NE(session.summary().find("Flight 3 from ASD 24"), std::string::npos);
}

TEST(SessionFlights, WithoutALogbookNothingIsWrittenAndAQuitInFlightIsTold) {
    SessionFlights session("");
    session.flightStarted(atAmsterdam());
    FlightState inTheAir = atAmsterdam();
    // The altitude is all that sets this state apart from the start; it makes the quit a flight to
    // tell, in the air, though elapsedFrames is still 6.
    inTheAir.altitudeFt = 2500;
    session.programQuit(inTheAir);
    EXPECT_EQ(session.summary(), "Flight 1 from ASD 24, 6 s: quit in the air\n");
}

// A replay's take-over: the pilot flies on from the recording's state. Its touchdown, before
// the take-over, is not the pilot's landing; the pilot's own, after it, is.
TEST(SessionFlights, AfterATakeOverOnlyThePilotsOwnTouchdownIsALanding) {
    TempFolder folder;
    const std::string path = folder.path + "/logbook.csv";
    SessionFlights session(path);

    FlightState rolling = landed();  // the recording's touchdown, still rolling
    rolling.rollStopped = 0;
    rolling.touchdownVerticalSpeed = -20;
    // Touchdowns are counted from the state given here: one at the start and one at the quit leave
    // none of the pilot's own, hence the 0 expected in the logbook.
    session.flightStarted(rolling);
    FlightState stopped = rolling;
    stopped.rollStopped = 1;
    // The time told is the state's whole count, 720 frames as 12 min 0 s, not the 20 frames since
    // the take-over.
    stopped.elapsedFrames = 720;
    session.programQuit(stopped);

    FlightState onFinal = atAmsterdam();  // taken over before the touchdown
    onFinal.altitudeFt = 400;
    session.flightStarted(onFinal);
    FlightState own = landed();
    own.touchdownVerticalSpeed = -240;
    // Here the count goes from 0 at the start to 1 at the end, so the touchdown and the stop are
    // the pilot's and make a landing.
    session.flightEnded(own, std::nullopt);

    FlightState quitRolling = landed();  // a flight of the pilot's own, quit before it stopped
    quitRolling.rollStopped = 0;
    quitRolling.touchdownVerticalSpeed = -60;
    session.flightStarted(atAmsterdam());
    session.programQuit(quitRolling);

    const std::string summary = session.summary();
    // The first flight has no touchdown lines at all. The third has them but no line for a stop,
    // and its ending stays a quit.
    EXPECT_EQ(summary,
              "Flight 1 from ASD 24, 12 min 0 s: quit on the runway\n"
              "Flight 2 from ASD 24, 11 min 40 s: landed on ASD 24\n"
              "  touchdown 240 ft/min, 0 kt (V AT +0), crab 0.0 right\n"
              "  0 ft past the touchdown point, 0 ft right of the centre line\n"
              "  pitch 0.0, bank 0, gear down, flaps 0\n"
              "  stopped 0 ft after the touchdown, 0 ft of runway left\n"
              "Flight 3 from ASD 24, 11 min 40 s: quit on the runway\n"
              "  touchdown 60 ft/min, 0 kt (V AT +0), crab 0.0 right\n"
              "  0 ft past the touchdown point, 0 ft right of the centre line\n"
              "  pitch 0.0, bank 0, gear down, flaps 0\n");

    std::ifstream in(path);
    const LogbookContents book = readLogbook(in, path);
    EXPECT_TRUE(book.warnings.empty());
    ASSERT_EQ(book.entries.size(), 3u);
    EXPECT_EQ(book.entries[0].flight.ending, "quit on the runway");
    EXPECT_EQ(book.entries[0].flight.touchdowns, 0);
    // The softer touchdowns, the recording's and the one never brought to a stop, do not win.
    std::ostringstream table;
    printLogbook(table, book.entries);
    EXPECT_NE(table.str().find("the touchdown point):\n  ASD 24  " +
                               book.entries[1].when + "  240 ft/min"),
              std::string::npos)
        << table.str();
}

// Grade and findings are set independently: nothing here derives the letter from the weights, so a
// case can pair any grade with any findings.
Debrief graded(char grade, std::vector<Finding> findings) {
    Debrief d;
    d.grade = grade;
    d.findings = std::move(findings);
    return d;
}

Finding finding(int frame, std::string what, int weight, std::string handbook) {
    Finding f;
    f.frame = frame;
    f.what = std::move(what);
    f.weight = weight;
    f.handbook = std::move(handbook);
    return f;
}

// The grade on the flight's first line and in its logbook line; the findings below, in 80
// columns; the last landing grades a flight of several; no debrief, no grade.
TEST(SessionFlights, EachFlightIsToldAndLoggedWithItsGrade) {
    const Finding firm = finding(612, "touchdown sinking faster than 260: 312", 10,
                                 "step 27: a pair of nose up for each hundred of the VSI figure beyond four");
    // Long enough to be broken in the summary: its first line ends at column 78 with "at the",
    // since the next word would take it to 88.
    const Finding decrab = finding(605, "de-crab missed: no K with 0 before the touchdown: crab 4.1 at the touchdown", 20,
                                   "step 28: K with 0 as soon as ALT shows no more than 2 ft beyond what it lost in "
                                   "the last second");
    struct Case {
        const char* what;
        std::vector<Debrief> debriefs;
        std::string summary;  // after the flight's first line up to its first comma
        std::string grade;    // in the logbook
    };
    const Case cases[] = {
        {"clean", {graded('A', {})}, ": landed on ASD 24, grade A\n  touchdown 180 ft/min", "A"},
        {"two findings",
         {graded('C', {decrab, firm})},
         ": landed on ASD 24, grade C\n"
         "  touchdown 180 ft/min, 0 kt (V AT +0), crab 0.0 right\n"
         "  0 ft past the touchdown point, 0 ft right of the centre line\n"
         "  pitch 0.0, bank 0, gear down, flaps 0\n"
         "  stopped 0 ft after the touchdown, 0 ft of runway left\n"
         "  frame 605: de-crab missed: no K with 0 before the touchdown: crab 4.1 at the\n"
         "      touchdown (-20)\n"
         "    instead, step 28: K with 0 as soon as ALT shows no more than 2 ft beyond\n"
         "      what it lost in the last second\n"
         "  frame 612: touchdown sinking faster than 260: 312 (-10)\n"
         "    instead, step 27: a pair of nose up for each hundred of the VSI figure\n"
         "      beyond four\n",
         "C"},
        {"a touch-and-go, then the landing",
         {graded('F', {firm}), graded('B', {})},
         ": landed on ASD 24, grade B\n",
         "B"},
        {"not graded", {}, ": landed on ASD 24\n  touchdown", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.path + "/logbook.csv";
        SessionFlights session(path);
        session.flightStarted(atAmsterdam());
        session.flightEnded(landed(), std::nullopt, c.debriefs);
        const std::string summary = session.summary();
        // Matching at position 0 makes each expected text a beginning, so a case may stop as soon
        // as its point is made.
        EXPECT_EQ(summary.find("Flight 1 from ASD 24, 11 min 40 s" + c.summary), 0u) << summary;
        // The first landing had a finding and the last had none, so "no findings" shows that only
        // the last one's are told.
        if (c.debriefs.size() > 1) {
            EXPECT_NE(summary.find("  (the last of 2 landings graded)\n  no findings"), std::string::npos) << summary;
        }
        std::istringstream lines(summary);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
        std::ifstream in(path);
        const LogbookContents book = readLogbook(in, path);
        ASSERT_EQ(book.entries.size(), 1u);
        EXPECT_EQ(book.entries[0].grade, c.grade);
    }
}

// The finding that cost most, the first of equals, as many n from the recording's start as it
// is findings in.
TEST(SessionFlights, TheFlyAgainLineNamesTheCostliestFindingAndItsNs) {
    const Finding small = finding(100, "a", 5, "");
    const Finding big = finding(200, "b", 20, "");
    const std::string replay = "trijet --replay --last";
    struct Case {
        std::vector<Debrief> recording;
        std::string line;
    };
    // The last case counts across landings: small, then small, big, big. The first big is third in
    // the whole recording, so n is typed 3 times; the equal one after it does not win.
    const Case cases[] = {
        {{}, ""},
        {{graded('A', {})}, ""},
        {{graded('B', {big})}, "Fly it again from frame 200: trijet --replay --last, then n\n"},
        {{graded('B', {small, big})}, "Fly it again from frame 200: trijet --replay --last, then n twice\n"},
        {{graded('A', {small}), graded('C', {small, big, big})},
         "Fly it again from frame 200: trijet --replay --last, then n 3 times\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(flyAgainLine(c.recording, replay), c.line);
}

}  // namespace
}  // namespace trijet
