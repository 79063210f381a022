#include "records/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/installed.h"
#include "console/pc_keys.h"
#include "core/flight_state.h"

namespace trijet {
namespace {

// The recording's side: counts the virtual time it is given and types its keys at the call
// they are queued for. Each run of it starts again from the first.
class RecordingSide final : public Machine {
public:
    explicit RecordingSide(KeyboardBuffer& keys) : keys_(keys) {}
    void wait(long passes) override { pass(passes); }
    void poll() override { pass(kPassesPerPoll); }
    void tone() override { pass(kPassesPerTone); }
    int secondsOfDay() override { return 0; }

    void start() {
        passes = 0;
        left_ = typing;
    }

    long long passes = 0;
    std::deque<std::vector<PcKey>> typing;  // one batch per call
    bool endHere = false;                   // the end of its script: the next call quits

private:
    void pass(long n) {
        if (endHere) throw QuitProgram{2};
        passes += n;
        if (left_.empty()) return;
        for (PcKey k : left_.front()) keys_.appendKey(k.character, k.scanCode);
        left_.pop_front();
    }
    KeyboardBuffer& keys_;
    std::deque<std::vector<PcKey>> left_;
};

// The viewer's side: counts the real time it is asked to let pass, types the viewer's keys when
// that time reaches theirs, and notes each hold for a key with the recording's time and its own.
class ViewerSide final : public Machine {
public:
    ViewerSide(KeyboardBuffer& keys, const RecordingSide& recording) : keys_(keys), recording_(recording) {}
    void wait(long passes) override {
        if (quitOnNextCall) throw QuitProgram{130};
        waited += passes;
        while (!typing.empty() && typing.front().first <= waited) {
            type(typing.front().second);
            typing.pop_front();
        }
        while (!pressing.empty() && pressing.front().first <= waited) {
            keys_.appendKey(pressing.front().second.character, pressing.front().second.scanCode);
            pressing.pop_front();
        }
    }
    void poll() override { wait(kPassesPerPoll); }
    void waitForKey() override {
        held.push_back({recording_.passes, waited});
        if (heldKeys.empty()) throw QuitProgram{3};  // held for ever
        type(heldKeys.front());
        heldKeys.pop_front();
    }
    void tone() override {
        ++tones;
        wait(kPassesPerTone);
    }
    int secondsOfDay() override { return 0; }

    long long waited = 0;
    int tones = 0;
    std::deque<std::pair<long long, std::string>> typing;  // keys and the viewer's time they come at
    std::deque<std::pair<long long, PcKey>> pressing;      // the same, for keys of a scan code
    std::deque<std::string> heldKeys;                      // the key each hold gets
    std::vector<std::pair<long long, long long>> held;     // (the recording's time, the viewer's)
    bool quitOnNextCall = false;

private:
    void type(const std::string& text) {
        for (char c : text) keys_.appendKey(static_cast<uint8_t>(c), 0);
    }
    KeyboardBuffer& keys_;
    const RecordingSide& recording_;
};

class Replay : public ::testing::Test {
protected:
    Replay() : recording(con.keyboard), viewer(viewerKeys, recording) {}

    // The recording's runs, each from its start on the recording's side; its quit is its end.
    int runRecording(Console& c, const ProgramOnMachine& program) {
        recording.start();
        framesPlayed = 0;
        const Installed machine(c.machine, &recording);
        try {
            program(FlightWatchers{});
        } catch (const QuitProgram& quit) {
            return quit.status;
        }
        return 0;
    }

    ReplayEnd replay(const ReplayViewer& view, const std::function<void(const FlightWatchers&)>& program) {
        return runReplay(
            con, [this](Console& c, const ProgramOnMachine& p, const RunProgress&) { return runRecording(c, p); }, view,
            FlightWatchers{},
            program);
    }

    // A flight of `frames` frames of 1900 passes, with the viewer's keys of the first wait
    // typed before it; the replay ends with the recording.
    ReplayEnd play(int frames, const std::string& viewerKeysFirst = "") {
        if (!viewerKeysFirst.empty()) viewer.typing.push_front({0, viewerKeysFirst});
        const ReplayViewer view{viewer, viewerKeys,
                                [this](const ReplayStatus& s) { statuses.push_back(replayStatus(s)); },
                                [this] { ++rings; }, true};
        return replay(view, [&](const FlightWatchers& watchers) {
            con.machine->wait(0);
            for (int16_t frame = 1; frame <= frames; ++frame) {
                watchers.framePacing(frame);
                con.machine->wait(1900);
                ++framesPlayed;
            }
        });
    }

    // A flight of `frames` frames of 1900 passes, told as the program tells it, whose aircraft
    // arrives on the ground in frame `arrivesIn`; the frame that ends it ends the flight when
    // `ends`, else the recording stops there.
    ProgramOnMachine flight(int frames, int arrivesIn, bool ends = false) {
        return [this, frames, arrivesIn, ends](const FlightWatchers& watchers) {
            FlightState state{};
            watchers.flightStateMade(state);
            watchers.flightStarted();
            for (int16_t frame = 1; frame <= frames; ++frame) {
                watchers.framePacing(frame);
                con.machine->wait(1900);
                if (frame == arrivesIn) ++state.touchdownCount;
                if (frame < frames) watchers.frameEnded();
            }
            if (ends) watchers.flightEnded(std::nullopt);
        };
    }

    Console con;
    KeyboardBuffer viewerKeys;
    RecordingSide recording;
    ViewerSide viewer;
    std::vector<std::string> statuses;
    int rings = 0;
    int framesPlayed = 0;
};

TEST_F(Replay, TheSpeedKeysStepThroughTheSpeedsAndTheViewerWaitsThatMuchLess) {
    struct Case {
        std::string keys;
        int speed;
    };
    for (const Case& c : {Case{"", 1}, Case{"+", 2}, Case{"++", 4}, Case{"+++", 8}, Case{"++++", 16},
                          Case{"+++++", 64}, Case{"+++++++", 64}, Case{"-", 1}, Case{"+++++-", 16}}) {
        SCOPED_TRACE(c.keys);
        viewer.waited = 0;
        recording.passes = 0;
        statuses.clear();
        ASSERT_EQ(play(19, c.keys).status, 0);
        // 19 frames of 1900 passes, the rounding carried from wait to wait.
        EXPECT_EQ(viewer.waited, 19 * 1900 / c.speed);
        EXPECT_EQ(recording.passes, 19 * 1900);
        EXPECT_EQ(statuses.back().rfind("Replay " + std::to_string(c.speed) + "x ", 0), 0u) << statuses.back();
    }
}

TEST_F(Replay, APauseHoldsAtOnceAndAStepPlaysOnToTheNextFrame) {
    // Space 0.3 s into the first frame; then two steps, and Space again.
    viewer.typing = {{570, " "}};
    viewer.heldKeys = {".", ".", " "};
    ASSERT_EQ(play(6).status, 0);
    // Held within a tenth of a second of the pause; each step plays on to the next frame's start.
    using Moments = std::vector<std::pair<long long, long long>>;
    EXPECT_EQ(viewer.held, (Moments{{1900, 570}, {1900, 1900}, {3800, 3800}}));
    EXPECT_EQ(framesPlayed, 6);
    EXPECT_EQ(viewer.waited, 6 * 1900);
    auto paused = [](const std::string& status) { return status.find("paused") != std::string::npos; };
    EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(), paused));
    EXPECT_FALSE(paused(statuses.back()));
}

TEST_F(Replay, ABeepSoundsWithItsTimeAt1xAndRingsAtTheFasterSpeeds) {
    viewer.typing = {{1, "+"}};  // comes during the first beep
    const ReplayViewer view{viewer, viewerKeys, {}, [this] { ++rings; }, true};
    replay(view, [&](const FlightWatchers&) {
        con.machine->tone();
        con.machine->tone();
    });
    EXPECT_EQ(viewer.tones, 1);
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(viewer.waited, kPassesPerTone + kPassesPerTone / 2);
}

TEST_F(Replay, TheViewersQuitEndsTheReplayAndTheRecordingsErrorIsTold) {
    EXPECT_EQ(play(10, "q").status, 0);
    EXPECT_EQ(framesPlayed, 0);
    viewer.quitOnNextCall = true;
    EXPECT_EQ(play(10).status, 130);  // Ctrl-C, a signal, the terminal gone
    viewer.quitOnNextCall = false;
    recording.endHere = true;
    const ReplayEnd end = play(10);
    EXPECT_EQ(end.status, 2);
    EXPECT_TRUE(end.recordingFailed);
    EXPECT_EQ(con.machine, &idleMachine());
}

TEST_F(Replay, TheKeysTheRecordingTypesShowOnTheStatusAsTheyAreTyped) {
    recording.typing = {{}, {*pcKeyForName("T"), kKeyUp}};
    play(2);
    EXPECT_EQ(statuses.front().find("keys:"), std::string::npos);
    EXPECT_NE(statuses.back().find("keys: T Up "), std::string::npos) << statuses.back();
}

// Pressed while the replay plays (in frame 70 of 100, the aircraft arriving in frame 90), each
// seek holds where it lands, paused: the recording's time there is that frame's pacing, and the
// status row names it.
TEST_F(Replay, EverySeekHoldsWhereItLandsPaused) {
    struct Case {
        const char* what;
        PcKey key;
        long picked;  // on a page's timeline, with the key; 0 for none
        int frame;
    };
    const std::vector<Case> cases{
        {"Left", *pcKeyForName("Left"), 0, 60},      {"Right", *pcKeyForName("Right"), 0, 80},
        {"Page Up", *pcKeyForName("PgUp"), 0, 10},   {"Page Down", *pcKeyForName("PgDn"), 0, 100},
        {"Home", *pcKeyForName("Home"), 0, 1},       {"t", {'t', 20}, 0, 91},
        {"a frame picked", {0, 0}, 42, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        viewer.waited = 0;
        viewer.held.clear();
        statuses.clear();
        viewer.pressing = {{69 * 1900 + 100, c.key}};
        long picked = c.picked;
        const ReplayViewer view{viewer, viewerKeys,
                                [this](const ReplayStatus& s) { statuses.push_back(replayStatus(s)); }, {}, true,
                                [&picked]() -> std::optional<FrameIndex> {
                                    if (picked == 0) return std::nullopt;
                                    return std::exchange(picked, 0);
                                }};
        // The hold waits for a key that never comes: the replay ends there.
        EXPECT_EQ(replay(view, flight(100, 90)).status, 3);
        ASSERT_EQ(viewer.held.size(), 1u);
        EXPECT_EQ(viewer.held[0].first, (c.frame - 1) * 1900LL);
        ASSERT_FALSE(statuses.empty());
        const std::string frame = "paused  frame " + std::to_string(c.frame) + "/100  TD 91";
        EXPECT_NE(statuses.back().find(frame), std::string::npos) << statuses.back();
    }
}

// TD names the frame whose screen first shows the arrival: the next frame's, where the flight
// goes on; its own, where the arrival ends the flight. `t` holds on that very frame.
TEST_F(Replay, TheTouchdownIsTheFrameThatShowsItAndTHoldsThere) {
    struct Case {
        int arrivesIn;
        bool ends;
        int shown;
    };
    for (const Case& c : {Case{90, false, 91}, Case{100, true, 100}, Case{1, false, 2}}) {
        SCOPED_TRACE(c.arrivesIn);
        viewer.held.clear();
        statuses.clear();
        viewerKeys.appendKey('t', 20);
        const ReplayViewer view{viewer, viewerKeys,
                                [this](const ReplayStatus& s) { statuses.push_back(replayStatus(s)); }, {}, true};
        EXPECT_EQ(replay(view, flight(100, c.arrivesIn, c.ends)).status, 3);
        ASSERT_EQ(viewer.held.size(), 1u);
        EXPECT_EQ(viewer.held[0].first, (c.shown - 1) * 1900LL);
        const std::string said = "frame " + std::to_string(c.shown) + "/100  TD " + std::to_string(c.shown);
        EXPECT_NE(statuses.back().find(said), std::string::npos) << statuses.back();
    }
}

TEST(ReplayStatus, FitsEightyColumnsWithTheNewestKeysKept) {
    const std::string many = "1 Up 2 Up 3 Up T Up T Up T Up T Up B Down N Left N Right";
    for (const std::string& typed : {std::string{}, many}) {
        for (bool paused : {false, true}) {
            const std::string status = replayStatus({64, paused, 0, 0, {}, "", typed});
            EXPECT_EQ(status.size(), 80u) << status;
            EXPECT_EQ(status.rfind("Replay 64x", 0), 0u) << status;
            EXPECT_EQ(status.find("paused") != std::string::npos, paused) << status;
            if (!typed.empty()) {
                EXPECT_NE(status.find(" N Left N Right  "), std::string::npos) << status;
            }
        }
    }
}

TEST(ReplayStatus, TellsTheFrameTheTouchdownsAndAWordInEightyColumns) {
    struct Case {
        ReplayStatus status;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases{
        {{8, true, 340, 1210, {}, "", "T Up"}, {"Replay 8x  paused  frame 340/1210   keys: T Up"}},
        {{1, false, 700, 801, {612, 615}, "", ""}, {"frame 700/801  TD 612 615"}},
        {{64, true, 32767, 32767, {32767, 32767}, "no touchdown", ""}, {"frame 32767/32767", "no touchdown"}},
    };
    for (const Case& c : cases) {
        const std::string line = replayStatus(c.status);
        EXPECT_EQ(line.size(), 80u) << line;
        for (const std::string& part : c.said) EXPECT_NE(line.find(part), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace trijet
