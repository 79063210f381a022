#include "records/replay.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/installed.h"
#include "console/pc_keys.h"

namespace trijet {
namespace {

// The recording's side: counts the virtual time it is given and types its keys at the call
// they are queued for.
class RecordingSide final : public Machine {
public:
    explicit RecordingSide(KeyboardBuffer& keys) : keys_(keys) {}
    void wait(long passes) override { pass(passes); }
    void poll() override { pass(kPassesPerPoll); }
    void tone() override { pass(kPassesPerTone); }
    int secondsOfDay() override { return 0; }

    long long passes = 0;
    std::deque<std::vector<PcKey>> typing;  // one batch per call
    bool endHere = false;                   // the end of its script: the next call quits

private:
    void pass(long n) {
        if (endHere) throw QuitProgram{2};
        passes += n;
        if (typing.empty()) return;
        for (PcKey k : typing.front()) keys_.appendKey(k.character, k.scanCode);
        typing.pop_front();
    }
    KeyboardBuffer& keys_;
};

// The viewer's side: notes each call with the recording's time at that moment, and delivers the
// viewer's keys, one string of them per call.
class ViewerSide final : public Machine {
public:
    ViewerSide(KeyboardBuffer& keys, const RecordingSide& recording) : keys_(keys), recording_(recording) {}
    void wait(long passes) override {
        waited += passes;
        deliver();
    }
    void poll() override { wait(kPassesPerPoll); }
    void waitForKey() override {
        heldAt.push_back(recording_.passes);
        deliver();
    }
    void tone() override {
        ++tones;
        wait(kPassesPerTone);
    }
    int secondsOfDay() override { return 0; }

    long long waited = 0;
    int tones = 0;
    std::vector<long long> heldAt;  // the recording's time at each wait for a viewer's key
    std::deque<std::string> typing;
    bool quitOnNextCall = false;

private:
    void deliver() {
        if (quitOnNextCall) throw QuitProgram{130};
        if (typing.empty()) return;
        for (char c : typing.front()) keys_.appendKey(static_cast<uint8_t>(c), 0);
        typing.pop_front();
    }
    KeyboardBuffer& keys_;
    const RecordingSide& recording_;
};

class Replay : public ::testing::Test {
protected:
    Replay() : recording(con.keyboard), viewer(viewerKeys, recording), installed(con.machine, &recording) {}

    // A flight of `frames` frames of 1900 passes, with the viewer's keys of the first wait
    // typed before it.
    std::optional<QuitProgram> play(int frames, const std::string& viewerKeysFirst = "") {
        if (!viewerKeysFirst.empty()) viewer.typing.push_front(viewerKeysFirst);
        const ReplayViewer view{viewer, viewerKeys, [this](const std::string& s) { statuses.push_back(s); },
                                [this] { ++rings; }};
        return runReplay(con, watchers, view, [&] {
            con.machine->wait(0);
            for (int16_t frame = 1; frame <= frames; ++frame) {
                watchers.framePacing(frame);
                con.machine->wait(1900);
                ++framesPlayed;
            }
        });
    }

    Console con;
    KeyboardBuffer viewerKeys;
    FlightWatchers watchers;
    RecordingSide recording;
    ViewerSide viewer;
    Installed<Machine*> installed;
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
        ASSERT_FALSE(play(19, c.keys));
        // 19 frames of 1900 passes, the rounding carried from wait to wait.
        EXPECT_EQ(viewer.waited, 19 * 1900 / c.speed);
        EXPECT_EQ(recording.passes, 19 * 1900);
        EXPECT_EQ(statuses.back().rfind("Replay " + std::to_string(c.speed) + "x ", 0), 0u) << statuses.back();
    }
}

TEST_F(Replay, APauseGivesTheRecordingNoTimeAndAStepPlaysOneFrame) {
    // The first wait pauses; each hold, and each wait after it, takes the next.
    viewer.typing = {" ", "", ".", "", ".", "", " "};
    ASSERT_FALSE(play(6));
    // Paused after the first wait (no time yet); '.' plays to the next frame's pacing, twice.
    EXPECT_EQ(viewer.heldAt, (std::vector<long long>{0, 0, 1900, 3800}));
    EXPECT_EQ(framesPlayed, 6);
    EXPECT_EQ(recording.passes, 6 * 1900);
    EXPECT_NE(statuses[1].find("paused"), std::string::npos);
}

TEST_F(Replay, ABeepSoundsWithItsTimeAt1xAndRingsAtTheFasterSpeeds) {
    viewer.typing = {"+"};  // taken after the first beep
    const ReplayViewer view{viewer, viewerKeys, {}, [this] { ++rings; }};
    runReplay(con, watchers, view, [&] {
        con.machine->tone();
        con.machine->tone();
    });
    EXPECT_EQ(viewer.tones, 1);
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(viewer.waited, kPassesPerTone + kPassesPerTone / 2);
}

TEST_F(Replay, TheViewersQuitEndsTheReplayAndTheRecordingsPassesThrough) {
    EXPECT_EQ(play(10, "q")->status, 0);
    EXPECT_EQ(framesPlayed, 0);
    viewer.quitOnNextCall = true;
    EXPECT_EQ(play(10)->status, 130);  // Ctrl-C, a signal, the terminal gone
    viewer.quitOnNextCall = false;
    recording.endHere = true;
    try {
        play(10);
        ADD_FAILURE() << "the recording's end did not pass through";
    } catch (const QuitProgram& quit) {
        EXPECT_EQ(quit.status, 2);
    }
    EXPECT_EQ(con.machine, &recording);
}

TEST_F(Replay, TheKeysTheRecordingTypesShowOnTheStatusAsTheyAreTyped) {
    recording.typing = {{}, {*pcKeyForName("T"), kKeyUp}};
    play(2);
    EXPECT_EQ(statuses.front().find("keys:"), std::string::npos);
    EXPECT_NE(statuses.back().find("keys: T Up "), std::string::npos) << statuses.back();
}

TEST(ReplayStatus, FitsEightyColumnsWithTheNewestKeysKept) {
    const std::string many = "1 Up 2 Up 3 Up T Up T Up T Up T Up B Down N Left N Right";
    for (const std::string& typed : {std::string{}, many}) {
        for (bool paused : {false, true}) {
            const std::string status = replayStatus(64, paused, typed);
            EXPECT_EQ(status.size(), 80u) << status;
            EXPECT_EQ(status.rfind("Replay 64x", 0), 0u) << status;
            EXPECT_EQ(status.find("paused") != std::string::npos, paused) << status;
            if (!typed.empty()) {
                EXPECT_NE(status.find(" N Left N Right  "), std::string::npos) << status;
            }
        }
    }
}

}  // namespace
}  // namespace trijet
