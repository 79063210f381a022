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

FlightState atAmsterdam() {
    FlightState s{};
    s.departureChoice = 1;
    s.runwayRecord = "ASD 24 :238:1.971:52.2894:4.73212:52.3054:4.77387";
    s.elapsedFrames = 6;
    return s;
}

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
    session.flightEnded(atAmsterdam(), std::nullopt);
    session.flightStarted(atAmsterdam());
    session.flightEnded(landed(), std::nullopt);
    session.flightStarted(atAmsterdam());
    FlightState crash = landed();
    crash.touchdownVerticalSpeed = -900;
    session.flightEnded(crash, Outcome::CrashLanding);
    session.programQuit(crash);
}

TEST(SessionFlights, EachFlightThatLeftTheGroundIsToldAndLogged) {
    TempFolder folder;
    const std::string path = folder.path + "/trijet/logbook.csv";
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
    session.flightStarted(rolling);
    FlightState stopped = rolling;
    stopped.rollStopped = 1;
    stopped.elapsedFrames = 720;
    session.programQuit(stopped);

    FlightState onFinal = atAmsterdam();  // taken over before the touchdown
    onFinal.altitudeFt = 400;
    session.flightStarted(onFinal);
    FlightState own = landed();
    own.touchdownVerticalSpeed = -240;
    session.flightEnded(own, std::nullopt);

    FlightState quitRolling = landed();  // a flight of the pilot's own, quit before it stopped
    quitRolling.rollStopped = 0;
    quitRolling.touchdownVerticalSpeed = -60;
    session.flightStarted(atAmsterdam());
    session.programQuit(quitRolling);

    const std::string summary = session.summary();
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
    EXPECT_NE(table.str().find("landing per runway (the softest safe touchdown, then the nearest the touchdown "
                               "point):\n  ASD 24  " +
                               book.entries[1].when + "  240 ft/min"),
              std::string::npos)
        << table.str();
}

}  // namespace
}  // namespace trijet
