// Seeking in a replay and taking the controls, with the program itself on the headless machine of
// a recording: every screen the replay holds on is the one a script dumps at that frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_run.h"
#include "app/recording_run.h"
#include "console/pc_keys.h"
#include "console/screen_dump.h"
#include "console/stream_sink.h"
#include "cycle/program.h"
#include "platform/headless/headless_machine.h"
#include "records/replay.h"

namespace trijet {
namespace {

// The handbook's whole flight, Amsterdam 24 to a stop on Rotterdam 24, as a recording: the
// golden script without its dumps.
std::string wholeFlight() {
    std::ifstream in(TRIJET_SOURCE_DIR "/tests/e2e/safe_landing.script");
    std::string text, line;
    while (std::getline(in, line)) {
        if (line != "dump" && line.rfind("show", 0) != 0) text += line + "\n";
    }
    return text;
}

// The recording up to its first frame line at or beyond `frame`.
std::string cutBefore(const std::string& recording, int frame) {
    std::istringstream in(recording);
    std::string text, line;
    const std::regex frameLine("frame (\\d+)");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, frameLine) && std::stoi(m[1]) >= frame) break;
        text += line + "\n";
    }
    return text;
}

// What `trijet --script` prints for the script.
std::string printed(const std::string& script) {
    std::ostringstream out, err;
    Console con;
    FlightWatchers watchers;
    EXPECT_EQ(runHeadless(con, watchers, script, streamSink(out), streamSink(err), [&] { runProgram(con, watchers); }), 0) << err.str();
    return out.str();
}

// What it prints for `command` at that frame of the recording.
std::string printedAt(const std::string& recording, int frame, const std::string& command) {
    return printed(cutBefore(recording, frame) + "frame " + std::to_string(frame) + "\n" + command + "\n");
}

std::string dumpAt(const std::string& recording, int frame) { return printedAt(recording, frame, "dump"); }

// The viewer: no real time; at every hold it notes the status and the screen, then strikes its
// next key. Once the controls are its own, it types its pilot's keys a call at a time, then quits.
class Viewer final : public Machine {
public:
    Viewer(const Console& con, KeyboardBuffer& keys) : con_(con), keys_(keys) {}
    void wait(long) override { pilot(); }
    void poll() override { pilot(); }
    void waitForKey() override {
        if (!status.empty() && status.find("You have the controls") == 0) return pilot();
        held.push_back({status, screenDump(con_.screen)});
        if (strikes.empty()) throw QuitProgram{0};
        const PcKey key = strikes.front();
        strikes.pop_front();
        keys_.appendKey(key.character, key.scanCode);
    }
    void tone() override {}
    int secondsOfDay() override { return 20; }

    struct Hold {
        std::string status;
        std::string screen;
    };
    std::vector<Hold> held;
    std::deque<PcKey> strikes;
    std::deque<std::vector<PcKey>> pilotKeys;  // one batch per call, once the controls are taken
    std::string status;
    bool pilotFlying = false;
    std::string lastScreen;  // when the pilot quit

private:
    void pilot() {
        if (!pilotFlying) return;
        if (pilotKeys.empty()) {
            lastScreen = screenDump(con_.screen);
            throw QuitProgram{0};
        }
        for (const PcKey k : pilotKeys.front()) keys_.appendKey(k.character, k.scanCode);
        pilotKeys.pop_front();
    }
    const Console& con_;
    KeyboardBuffer& keys_;
};

PcKey key(std::string_view name) { return *pcKeyForName(name); }

struct Replayed {
    ReplayEnd end;
    std::vector<Viewer::Hold> held;
    std::string lastScreen;
};

// Replays `recording` from `start`, the viewer striking `strikes` at its holds.
Replayed replay(const std::string& recording, ReplayStart start, std::deque<PcKey> strikes,
                const RunOutputs& outputs = {}, std::deque<std::vector<PcKey>> pilotKeys = {}) {
    Console con;
    KeyboardBuffer viewerKeys;
    Viewer viewer(con, viewerKeys);
    viewer.strikes = std::move(strikes);
    viewer.pilotKeys = std::move(pilotKeys);
    std::istringstream in(recording);
    const Script script = Script::read(in);
    std::string problem;
    const RecordingRun run = headlessRecording(script, problem);
    const ReplayViewer view{viewer, viewerKeys, [&viewer](const ReplayStatus& s) {
                                viewer.status = replayStatus(s);
                                if (s.stage == ReplayStage::TakenOver) viewer.pilotFlying = true;
                            }, {}};
    const ProgramOnMachine program = [&](const FlightWatchers& machineSide) {
        runProgramWith(con, outputs, machineSide);
    };
    Replayed r;
    r.end = runReplay(con, run, view, FlightWatchers{}, program, start);
    r.held = viewer.held;
    r.lastScreen = viewer.lastScreen;
    return r;
}

int frameSaid(const std::string& status) {
    std::smatch m;
    return std::regex_search(status, m, std::regex("frame (\\d+)/")) ? std::stoi(m[1]) : 0;
}

TEST(ReplaySeek, EveryHoldShowsTheScreenTheScriptDumpsAtThatFrame) {
    const std::string flight = wholeFlight();
    // Found by the replay's own first run; the flight stops on the runway after its touchdown.
    const Replayed toEnd = replay(flight, {1000000}, {});
    ASSERT_EQ(toEnd.held.size(), 1u);
    const int last = frameSaid(toEnd.held[0].status);
    std::smatch td;
    ASSERT_TRUE(std::regex_search(toEnd.held[0].status, td, std::regex("TD (\\d+)"))) << toEnd.held[0].status;
    const int touchdown = std::stoi(td[1]);
    ASSERT_GT(last, touchdown);
    // TD names the first frame whose screen comes after the arrival on the ground.
    EXPECT_EQ(printedAt(flight, touchdown - 1, "show touchdownCount"), "touchdownCount=0\n");
    EXPECT_EQ(printedAt(flight, touchdown, "show touchdownCount"), "touchdownCount=1\n");

    struct Case {
        const char* what;
        PcKey key;
        int frame;  // where the hold after the key is
    };
    // From frame 300, in turn.
    const std::vector<Case> cases{
        {"Left", key("Left"), 290},     {"Right", key("Right"), 300},  {"Page Up", key("PgUp"), 240},
        {"Page Down", key("PgDn"), 300}, {"step", {'.', 52}, 301},      {"Home", key("Home"), 1},
        {"before the start", key("Left"), 1}, {"t", {'t', 20}, touchdown}, {"Page Down", key("PgDn"), last},
        {"past the end", key("Right"), last},
    };
    std::deque<PcKey> strikes;
    for (const Case& c : cases) strikes.push_back(c.key);
    const Replayed r = replay(flight, {300}, strikes);
    ASSERT_EQ(r.held.size(), cases.size() + 1);
    EXPECT_EQ(frameSaid(r.held[0].status), 300);
    EXPECT_EQ(r.held[0].screen, dumpAt(flight, 300));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Viewer::Hold& hold = r.held[i + 1];
        EXPECT_EQ(frameSaid(hold.status), cases[i].frame) << hold.status;
        EXPECT_NE(hold.status.find("paused"), std::string::npos) << hold.status;
        EXPECT_EQ(hold.screen, dumpAt(flight, cases[i].frame));
    }
    EXPECT_EQ(r.end.status, 0);
}

// A page's timeline: a frame picked there (told with a key of no meaning) is sought, from a
// pause and from the recording's end, and the frame shown is told back.
TEST(ReplaySeek, AFramePickedOnATimelineIsSoughtFromAPauseAndFromTheEnd) {
    const std::string takeOff = cutBefore(wholeFlight(), 120) + "frame 120\n";
    std::istringstream in(takeOff);
    const Script script = Script::read(in);
    std::string problem;
    const RecordingRun run = headlessRecording(script, problem);
    Console con;
    KeyboardBuffer viewerKeys;
    Viewer viewer(con, viewerKeys);
    viewer.strikes = {{0, 0}, {0, 0}};  // what wakes each hold: a key of no meaning, as the page's wake
    std::deque<long> picks{80, 30};
    long told = 0;
    const ReplayViewer view{viewer, viewerKeys,
                            [&viewer, &told](const ReplayStatus& s) {
                                viewer.status = replayStatus(s);
                                if (s.index > 0) told = s.index;
                            },
                            {}, false,
                            [&picks, &viewer]() -> std::optional<FrameIndex> {
                                // A pick a hold, made while it holds.
                                if (picks.empty() || viewer.held.size() + picks.size() <= 2) return std::nullopt;
                                const FrameIndex index = picks.front();
                                picks.pop_front();
                                return index;
                            }};
    // Played from its start to its end; a pick there, then one from the pause it leaves.
    const ProgramOnMachine program = [&con](const FlightWatchers& machineSide) {
        runProgramWith(con, RunOutputs{}, machineSide);
    };
    const ReplayEnd end = runReplay(con, run, view, FlightWatchers{}, program);
    EXPECT_EQ(end.status, 0);
    ASSERT_EQ(viewer.held.size(), 3u);
    EXPECT_EQ(viewer.held[0].status.find("End of the recording"), 0u) << viewer.held[0].status;
    const Viewer::Hold& fromEnd = viewer.held[1];
    const Viewer::Hold& fromPause = viewer.held[2];
    const int frame80 = frameSaid(fromEnd.status), frame30 = frameSaid(fromPause.status);
    EXPECT_NE(fromEnd.status.find("paused"), std::string::npos) << fromEnd.status;
    EXPECT_EQ(frame30, frame80 - 50) << "one flight: indexes and frames step together";
    EXPECT_EQ(fromEnd.screen, dumpAt(takeOff, frame80));
    EXPECT_EQ(fromPause.screen, dumpAt(takeOff, frame30));
    EXPECT_EQ(told, 30);
}

// A link names a flight's own frame: with a first flight restarted at its frame 20, frame 30 is
// the second flight's, 20 frames further into the recording than its 30th frame.
TEST(ReplaySeek, AFlightFrameStartsAtTheFirstFrameSoNumbered) {
    const std::string start = "type S\ntype \"30\" Enter\ntype \"60\" Enter\ntype Space\n";
    const std::string flights = "clock 7\n" + start + "frame 20\ntype Q 1\n" + start + "frame 40\n";
    struct Case {
        ReplayStart start;
        int frame;
        bool flying;  // handed over
    };
    const std::vector<Case> cases{{{0, false, 30}, 30, false}, {{0, false, 10}, 10, false},
                                  {{0, false, 32767}, 40, false}, {{0, true, 30}, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.flightFrame);
        const Replayed r = replay(flights, c.start, {});
        ASSERT_FALSE(r.held.empty() && !c.flying);
        const std::string& screen = c.flying ? r.lastScreen : r.held[0].screen;
        if (!c.flying) {
            EXPECT_EQ(frameSaid(r.held[0].status), c.frame) << r.held[0].status;
            EXPECT_NE(r.held[0].status.find("paused"), std::string::npos) << r.held[0].status;
        }
        // The script cut before the first frame line at or past it: the second flight's for 30.
        EXPECT_EQ(screen, dumpAt(flights, c.frame));
    }
    // A flight named (the page's "Fly it again" of a session's second flight): its frame 10, not
    // the first flight's; its last when it has no such frame.
    const std::string firstFlight = "clock 7\n" + start + "frame 20\ntype Q 1\n" + start;
    for (const auto& [frame, shown] : std::vector<std::pair<int16_t, int>>{{10, 10}, {50, 40}}) {
        const Replayed r = replay(flights, ReplayStart{0, false, frame, 2}, {});
        ASSERT_FALSE(r.held.empty());
        EXPECT_EQ(frameSaid(r.held[0].status), shown) << r.held[0].status;
        EXPECT_EQ(r.held[0].screen, printed(firstFlight + "frame " + std::to_string(shown) + "\ndump\n"));
    }
}

TEST(ReplaySeek, WithoutATouchdownTGoesToTheEndAndSaysSo) {
    const std::string takeOff = cutBefore(wholeFlight(), 120) + "frame 120\n";
    const Replayed r = replay(takeOff, {50}, {{'t', 20}});
    ASSERT_EQ(r.held.size(), 2u);
    EXPECT_EQ(frameSaid(r.held[1].status), 120);
    EXPECT_NE(r.held[1].status.find("no touchdown"), std::string::npos) << r.held[1].status;
    EXPECT_EQ(r.held[1].screen, dumpAt(takeOff, 120));
}

TEST(ReplaySeek, ARecordingEndingBeforeTheFlightHasNoFrameToGoToAndNothingToTakeOver) {
    // The title and the runway menu only.
    const Replayed r = replay("clock 20\ntype S\nwait 3000\n", {}, {key("Left"), {'c', 46}, {'t', 20}});
    ASSERT_EQ(r.held.size(), 4u);
    EXPECT_EQ(r.held[0].status, "End of the recording: press a key");
    const std::vector<std::string> said{"no frame to go to", "no flight to take over", "no frame to go to"};
    for (std::size_t i = 0; i < said.size(); ++i) {
        EXPECT_NE(r.held[i + 1].status.find(said[i]), std::string::npos) << r.held[i + 1].status;
        EXPECT_EQ(r.held[i + 1].screen, r.held[0].screen);
    }
    EXPECT_EQ(r.end.status, 0);
}

TEST(ReplaySeek, AfterTheFlightEndedCSaysSoAndTakesNothing) {
    // Played through (the viewer lets no time pass) to the title after the stop on the runway.
    const Replayed r = replay(wholeFlight(), {}, {{'c', 46}});
    ASSERT_EQ(r.held.size(), 2u);
    EXPECT_EQ(r.held[0].status, "End of the recording: press a key");
    EXPECT_NE(r.held[1].status.find("no flight to take over"), std::string::npos) << r.held[1].status;
    EXPECT_EQ(r.held[1].screen, r.held[0].screen);
    EXPECT_EQ(r.end.status, 0);
}

TEST(ReplaySeek, TakingTheControlsRecordsTheFlightToTheSameScreens) {
    const std::string flight = wholeFlight();
    const std::string path = testing::TempDir() + "replay_seek_take_over.trijet";
    RecordFile file(path);
    ASSERT_EQ(file.openProblem(), "");
    RecordInMemory memory;  // the page's, the same lines
    // Held at frame 200, the controls taken; the pilot pulls the nose up over four calls.
    const Replayed r = replay(flight, {200}, {{'c', 46}}, RunOutputs{.record = &file, .inMemory = &memory},
                              {{}, {key("P"), key("Up")}, {}, {key("P"), key("Up")}});
    EXPECT_EQ(r.end.status, 0);
    ASSERT_EQ(r.held.size(), 1u);
    std::ifstream in(path);
    std::stringstream written;
    written << in.rdbuf();
    const std::string recorded = written.str();
    EXPECT_EQ(memory.text(), recorded);
    // Played by a script, the new recording passes through the flight's frame 200 and ends on
    // the screen the pilot left, the pilot's keys in it.
    EXPECT_EQ(dumpAt(recorded, 200), dumpAt(flight, 200));
    EXPECT_NE(recorded.find("P Up"), std::string::npos) << recorded;
    const std::string script = recorded + "dump\n";
    std::ostringstream out, err;
    Console con;
    FlightWatchers watchers;
    EXPECT_EQ(runHeadless(con, watchers, script, streamSink(out), streamSink(err), [&] { runProgram(con, watchers); }), 0) << err.str();
    EXPECT_EQ(out.str(), r.lastScreen);
    EXPECT_NE(r.lastScreen, dumpAt(flight, 204));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace trijet
