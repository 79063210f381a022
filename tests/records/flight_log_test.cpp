#include "records/flight_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cycle/frame.h"
#include "support/fake_machine.h"
#include "support/file_size_limit.h"
#include "support/run_with_outputs.h"
#include "support/temp_folder.h"

namespace trijet {
namespace {

using test_support::screenText;

std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.push_back("");
    return cells;
}

// The cell of `line` under the header's column `name`.
std::string column(const std::string& line, const std::string& name) {
    const auto names = splitCsv(std::string(flightLogHeader()));
    const auto cells = splitCsv(line);
    EXPECT_EQ(cells.size(), names.size()) << line;
    for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) {
        if (names[i] == name) return cells[i];
    }
    ADD_FAILURE() << "no column " << name;
    return {};
}

// A file of its own in the temporary folder, removed at the end of the test.
struct TempFile {
    TempFile() {
        char name[] = "/tmp/trijet_flight_log_XXXXXX";
        int fd = mkstemp(name);
        EXPECT_GE(fd, 0);
        if (fd >= 0) close(fd);
        path = name;
    }
    ~TempFile() { unlink(path.c_str()); }
    std::vector<std::string> lines() const {
        std::ifstream in(path);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }
    std::string path;
};

FlightState stateOnApproach() {
    FlightState s{};
    s.elapsedFrames = 77;
    s.clockMinutes = 1;  // printed 00:01:01 in frame 77, then advanced
    s.clockSeconds = 2;
    s.latitude = 51.5;
    s.longitude = -0.75;
    s.altitudeFt = 1234.5f;
    s.indicatedAirspeed = 162;
    s.groundSpeedKnots = 171;
    s.heading = 88.25f;
    s.groundTrack = 90.5f;
    s.verticalSpeedFpm = -750.25f;
    s.pitchAngle = 2.5f;
    s.bankAngle = -15.75f;
    s.n1Setting = 65;
    s.runningEngines = 2;
    s.flapSetting = 7;
    s.slatSetting = 2;
    s.gearPosition = 9;
    s.fuelMass = 41000.5f;
    s.runwayRecord = "LHR 10R:090:1.974:51.4686:-.43153:51.4686:-.48000";
    s.runwayThresholdLat = 51.4686f;
    s.runwayThresholdLon = -0.48f;
    return s;
}

TEST(FlightLogLine, EveryColumnUnderItsHeader) {
    const FlightState s = stateOnApproach();
    const std::string line = flightLogLine(s, "heavy landing");
    struct Cell {
        std::string name, text;
    };
    const Cell cells[] = {
        {"frame", "77"},
        {"clock_hms", "00:01:01"},
        {"latitude_deg", "51.5"},
        {"longitude_deg", "-0.75"},
        {"altitude_ft", "1234.5"},
        {"ias_kt", "162"},
        {"ground_speed_kt", "171"},
        {"heading_true_deg", "88.25"},
        {"track_true_deg", "90.5"},
        {"vertical_speed_fpm", "-750.25"},
        {"pitch_deg", "2.5"},
        {"bank_deg", "-15.75"},
        {"n1_setting_pct", "65"},
        {"engines_running", "2"},
        {"flaps_deg", "55"},
        {"slats_deg", "25"},
        {"gear_0up_12down", "9"},
        {"fuel_kg", "41000.5"},
        {"runway", "LHR 10R"},
        {"outcome", "heavy landing"},
    };
    for (const Cell& c : cells) EXPECT_EQ(column(line, c.name), c.text) << c.name;

    // 0.0314 degrees north and 0.27 east of the touchdown point: by the flat-earth nm of the
    // approach, 60 nm a degree of latitude and the longitude scaled by the cosine of the mean.
    const double north = (51.5 - 51.4686) * 60;
    const double east = (-0.75 + 0.48) * 60 * std::cos((51.5 + 51.4686) / 2 * 3.14159265358979 / 180);
    const double distance = std::sqrt(north * north + east * east);
    EXPECT_NEAR(std::stod(column(line, "threshold_nm")), distance, 2e-4);
}

TEST(FlightLogLine, NoRunwayNoDistanceAndFloatsReadBackExactly) {
    FlightState s{};
    s.elapsedFrames = 3;
    s.latitude = 52.306699999999999;
    s.altitudeFt = 0.1f;
    s.fuelMass = 60000.0f / 7.0f;
    const std::string line = flightLogLine(s, "");
    EXPECT_EQ(column(line, "clock_hms"), "");
    EXPECT_EQ(column(line, "runway"), "");
    EXPECT_EQ(column(line, "threshold_nm"), "");
    EXPECT_EQ(column(line, "outcome"), "");
    EXPECT_FALSE(thresholdDistance(s).has_value());
    EXPECT_EQ(std::stod(column(line, "latitude_deg")), s.latitude);
    EXPECT_EQ(std::stof(column(line, "altitude_ft")), s.altitudeFt);
    EXPECT_EQ(std::stof(column(line, "fuel_kg")), s.fuelMass);
}

// The log's clock is the one the panel printed in that frame, over the first hour and past it.
TEST(FlightLogLine, ClockAsThePanelPrintedIt) {
    FlightState s{};
    TextScreen screen;
    for (int frame = 1; frame <= 3700; ++frame) {
        advanceClock(s, screen);
        const std::string shown = frame <= 15 ? "" : screenText(screen, 1, 1, 8);
        ASSERT_EQ(column(flightLogLine(s, ""), "clock_hms"), shown) << frame;
    }
}

// A flight of `frames` frames as the frame loop tells its watchers, each frame 100 ft higher
// after its pacing; nullopt ends it with the restart. When `quits`, the program quits in the
// last frame's pacing instead.
void markFlight(const FlightWatchers& watchers, FlightState& s, int frames, std::optional<Outcome> ending,
                bool quits = false) {
    watchers.flightStarted();
    for (int16_t f = 1; f <= frames; ++f) {
        s.elapsedFrames = f;
        watchers.framePacing(f);
        if (quits && f == frames) return watchers.flightQuit();
        s.altitudeFt = 100.0f * f;
        if (f < frames) watchers.frameEnded();
    }
    watchers.flightEnded(ending);
}

FlightState departed() {
    FlightState s{};
    s.runwayRecord = "ASD 24 :238:1.971:52.2894:4.73212:52.3054:4.77387";
    s.speedV1 = 140;
    s.speedVR = 147;
    s.speedV2 = 155;
    s.grossMass = 200000.5f;
    return s;
}

TEST(FlightLog, ASessionOfFlightsEachWithItsHeaderAndEnding) {
    TempFile file;
    FlightLog log;
    ASSERT_EQ(log.open(file.path), "");
    FlightWatchers watchers;
    runWithFlightLog(watchers, log, [&] {
        for (int start = 1; start <= 3; ++start) {
            FlightState s = departed();
            watchers.flightStateMade(s);
            const std::optional<Outcome> ending = start == 1 ? std::optional(Outcome::ShortOfRunway) : std::nullopt;
            markFlight(watchers, s, 3 - (start > 1), ending, start == 3);
        }
    });
    EXPECT_EQ(log.problem(), "");

    const auto lines = file.lines();
    ASSERT_EQ(lines.size(), 3 * 2 + 3 + 2 + 2u);  // a header and its comment each, then the frames
    const std::string header(flightLogHeader());
    const std::string start = "# departure=ASD 24,v1_kt=140,vr_kt=147,v2_kt=155,gross_mass_kg=200000.5";
    struct Line {
        std::size_t index;
        std::string frame, altitude, outcome;
    };
    const Line expected[] = {
        {2, "1", "100", ""},          {3, "2", "200", ""},  {4, "3", "300", "short of runway"},
        {7, "1", "100", ""},          {8, "2", "200", "restart"},
        {11, "1", "100", ""},         {12, "2", "100", "quit"},  // in frame 2's pacing: what frame 1 left
    };
    for (std::size_t i : {0u, 5u, 9u}) EXPECT_EQ(lines[i], header) << i;
    for (std::size_t i : {1u, 6u, 10u}) EXPECT_EQ(lines[i], start) << i;
    for (const Line& l : expected) {
        EXPECT_EQ(column(lines[l.index], "frame"), l.frame) << l.index;
        EXPECT_EQ(column(lines[l.index], "altitude_ft"), l.altitude) << l.index;
        EXPECT_EQ(column(lines[l.index], "outcome"), l.outcome) << l.index;
    }
}

// Kept in memory (the page has no files), the log holds the very bytes the file does, and a run
// started again (a replay's seek) starts it afresh.
TEST(FlightLog, InMemoryHoldsWhatTheFileHolds) {
    TempFile file;
    FlightLog onDisk, inMemory;
    ASSERT_EQ(onDisk.open(file.path), "");
    inMemory.keepInMemory();
    const FlightWatchers watchers = FlightWatchers().with(onDisk).with(inMemory);
    for (int frames : {3, 2}) {
        onDisk.start();
        inMemory.start();
        FlightState s = departed();
        watchers.flightStateMade(s);
        markFlight(watchers, s, frames, Outcome::CrashLanding);
    }
    std::ifstream in(file.path, std::ios::binary);
    const std::string written(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(file.lines().size(), 4u) << "the second run's alone";
    EXPECT_EQ(inMemory.text(), written);
    EXPECT_EQ(inMemory.problem(), "");
}

// A quit outside a flight (on the title, or during an ending) adds nothing.
TEST(FlightLog, QuitOutsideAFlightWritesNothing) {
    TempFile file;
    FlightLog log;
    ASSERT_EQ(log.open(file.path), "");
    FlightState s = departed();
    log.flightStateMade(s);
    markFlight(FlightWatchers().with(log), s, 1, Outcome::CrashLanding);
    log.flightQuit();
    const auto lines = file.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(column(lines[2], "outcome"), "crash landing");
}

// The log watches only while the program runs, and leaves the machine alone.
TEST(FlightLog, WatchesOnlyWhileTheProgramRunsHoweverItEnds) {
    TempFile file;
    FlightLog log;
    ASSERT_EQ(log.open(file.path), "");
    Console con;
    Machine* const machine = con.machine;
    FlightWatchers watchers;
    const FlightWatchers before = watchers;
    FlightState s = departed();
    EXPECT_THROW(runWithFlightLog(watchers, log,
                                  [&] {
                                      EXPECT_EQ(con.machine, machine);
                                      watchers.flightStateMade(s);
                                      watchers.flightStarted();
                                      throw std::runtime_error("not a quit");
                                  }),
                 std::runtime_error);
    EXPECT_TRUE(watchers == before);
    watchers.flightStarted();  // no longer reaches the log
    EXPECT_EQ(file.lines().size(), 2u);
}

TEST(FlightLog, AFullDiskStopsTheLogNotTheFlight) {
    FlightLog log;
    ASSERT_EQ(log.open("/dev/full"), "");
    FlightState s{};
    log.flightStateMade(s);
    log.flightStarted();
    const std::string problem = "the flight log '/dev/full' stopped at frame 0 of flight 1: No space left on device";
    EXPECT_EQ(log.problem(), problem);
    for (int16_t f = 1; f <= 3; ++f) {
        s.elapsedFrames = f;
        log.frameEnded();
    }
    log.flightEnded(std::nullopt);
    EXPECT_EQ(log.problem(), problem);
}

// The file is emptied only as the run starts (a run refused before keeps the old log); when the
// disk fills, the log stops after the last whole line.
TEST(FlightLog, AFileIsEmptiedAsTheRunStartsAndAFullDiskLeavesWholeLines) {
    test_support::TempFolder folder;
    const std::string path = folder.path + "/flight.csv";
    std::ofstream(path) << "an earlier log\n";
    FlightLog log;
    ASSERT_EQ(log.open(path), "");
    EXPECT_EQ(folder.text(path), "an earlier log\n");
    log.start();
    EXPECT_EQ(folder.text(path), "");
    FlightState s{};
    log.flightStateMade(s);
    log.flightStarted();
    s.elapsedFrames = 1;
    log.frameEnded();
    const std::string whole = folder.text(path);
    {
        const test_support::FileSizeLimit full(whole.size() + 30);  // part of the next line
        s.elapsedFrames = 2;
        log.frameEnded();
    }
    EXPECT_EQ(log.problem(), "the flight log '" + path + "' stopped at frame 2 of flight 1: File too large");
    log.close();
    EXPECT_EQ(folder.text(path), whole);
    EXPECT_EQ(log.problem(), "the flight log '" + path + "' stopped at frame 2 of flight 1: File too large");
}

// A log whose pipe has no reader any more stops, and says so; the program goes on, and a broken
// pipe of its own still ends it as before.
TEST(FlightLog, APipeWithoutItsReaderStopsTheLogOnly) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    FlightLog log;
    ASSERT_EQ(log.open("/dev/fd/" + std::to_string(ends[1])), "");
    close(ends[0]);
    close(ends[1]);
    FlightState s{};
    log.flightStateMade(s);
    log.flightStarted();
    EXPECT_NE(log.problem().find("stopped at frame 0 of flight 1: Broken pipe"), std::string::npos) << log.problem();

    struct sigaction action {};
    ASSERT_EQ(sigaction(SIGPIPE, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    EXPECT_EQ(sigismember(&blocked, SIGPIPE), 0);
}

TEST(FlightLog, AFileThatCannotBeOpenedSaysWhy) {
    FlightLog log;
    EXPECT_EQ(log.open("/nonexistent/flight.csv"),
              "cannot write the flight log '/nonexistent/flight.csv': No such file or directory");
}

}  // namespace
}  // namespace trijet
