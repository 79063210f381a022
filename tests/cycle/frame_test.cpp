#include "cycle/frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/initialise.h"
#include "nav/runways.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

TEST(FrameClock, FirstShownInFrame16ThenCountsFrames) {
    FlightState s{};
    TextScreen screen;
    const std::pair<int, std::string> shown[] = {{16, "00:00:00"}, {17, "00:00:01"}, {76, "00:01:00"},
                                                 {3616, "01:00:00"}};
    std::size_t next = 0;
    for (int frame = 1; frame <= 3616; ++frame) {
        advanceClock(s, screen);
        if (frame == 15) {
            EXPECT_EQ(screenText(screen, 1, 1, 8), "        ");
        }
        if (next < std::size(shown) && frame == shown[next].first) {
            EXPECT_EQ(screenText(screen, 1, 1, 8), shown[next].second) << frame;
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(shown));
    EXPECT_EQ(screen.attributeAt(1, 1), kNormal);
}

TEST(FrameClock, HoursShowTwoDigitsAndCountersSaturate) {
    FlightState s{};
    TextScreen screen;
    s.elapsedFrames = 32767;
    s.clockHours = 100;
    s.clockMinutes = 59;
    s.clockSeconds = 59;
    advanceClock(s, screen);
    EXPECT_EQ(s.elapsedFrames, 32767);
    EXPECT_EQ(screenText(screen, 1, 1, 8), "00:59:59");
    EXPECT_EQ(s.clockHours, 101);
    EXPECT_EQ(s.clockMinutes, 0);
    EXPECT_EQ(s.clockSeconds, 0);
}

TEST(FrameRotor, FirstFrameIsPhaseOneThenSixPhases) {
    FlightState s{};
    const int expected[] = {1, 2, 3, 4, 5, 6, 1, 2};
    for (int phase : expected) {
        advanceRotor(s);
        EXPECT_EQ(s.framePhase, phase);
    }
}

TEST(KeyboardGate, RunsOnAKeyOrAtTheStallAngle) {
    struct Case {
        bool keyPending;
        float angleOfAttack;
        bool runs;
    };
    const Case cases[] = {
        {false, 9.99f, false}, {false, 10.0f, true}, {false, 12.0f, true}, {true, 0.0f, true}, {true, 15.0f, true},
    };
    for (const Case& c : cases) {
        FlightState s{};
        s.stallAngle = 10;
        s.angleOfAttack = c.angleOfAttack;
        KeyboardBuffer keys;
        if (c.keyPending) keys.appendKey('t', 20);
        EXPECT_EQ(commandSectionRuns(s, keys), c.runs) << c.keyPending << " " << c.angleOfAttack;
    }
}

// Ready on the runway of Amsterdam 24, where the ground tests of phases 2 and 5 let it roll.
FlightState onAmsterdam24() {
    FlightState s{};
    initialiseConstants(s);
    s.runwayRecord = std::string(runwayRecordFor(departureTable[0].runwayBit));
    parseRunwayRecord(s);
    s.latitude = departureTable[0].latitude;
    s.longitude = departureTable[0].longitude;
    return s;
}

TEST(RunFrame, PacesByTheFrameDelayAndEmptiesTheBufferOnlyPastTheGate) {
    Console con;
    FakeMachine m(con);
    FlightState s = onAmsterdam24();

    runFrame(s, con, {});
    EXPECT_EQ(m.passesWaited, 1900);
    EXPECT_EQ(s.framePhase, 1);

    s.frameDelay = 950;
    con.keyboard.appendKey('t', 20);
    con.keyboard.appendKey(0, 72);
    runFrame(s, con, {});
    EXPECT_EQ(m.passesWaited, 1900 + 950);
    EXPECT_FALSE(con.keyboard.keyboardPending());
    EXPECT_EQ(con.keyboard.readBufferByte(0x41F), 0);  // scan codes erased
    EXPECT_EQ(s.elapsedFrames, 2);
}

// Z with Up acts in the command section of its frame: the frames after it are paced by 950
// passes (half a second on the terminal) until Z with Down brings back 1900.
TEST(RunFrame, FastTimeHalvesThePacingOfTheFramesAfterIt) {
    Console con;
    FakeMachine m(con);
    FlightState s = onAmsterdam24();

    const auto paced = [&](std::initializer_list<uint8_t> scanCodes) {
        for (uint8_t code : scanCodes) con.keyboard.appendKey(0, code);
        const long long before = m.passesWaited;
        runFrame(s, con, {});
        return m.passesWaited - before;
    };
    constexpr uint8_t kZ = 44, kUp = 72, kDown = 80;
    EXPECT_EQ(paced({kZ, kUp}), 1900);
    EXPECT_EQ(paced({}), 950);
    EXPECT_EQ(paced({}), 950);
    EXPECT_EQ(paced({kZ, kDown}), 950);
    EXPECT_EQ(paced({}), 1900);
}

// An aircraft 0.3 m above runway 24 of Amsterdam, 70 m/s along it, about to touch down.
FlightState aboutToTouchDown(double latitude, double longitude) {
    FlightState s{};
    initialiseConstants(s);
    s.runwayRecord = runwayRecordFor(1);
    parseRunwayRecord(s);
    s.latitude = latitude;
    s.longitude = longitude;
    s.latitudeSingle = static_cast<float>(latitude);
    s.longitudeSingle = static_cast<float>(longitude);
    s.elapsedFrames = 100;
    s.engine1Running = s.engine2Running = s.engine3Running = 1;
    s.runningEngines = 3;
    s.heading = s.lastHeading = s.groundTrack = 238.0f;
    const float speed = 70.0f;
    s.velocityNorth = speed * std::cos(238.0f * FlightState::degToRad);
    s.velocityEast = speed * std::sin(238.0f * FlightState::degToRad);
    s.horizontalSpeed = s.groundSpeed = speed;
    s.horizontalSpeedSquared = s.airspeedSquared = speed * speed;
    s.groundSpeedKnots = 136;
    s.machNumber = 0.2f;
    s.altitudeM = 0.3f;
    s.altitudeFt = 0.3f * 3.2787f;
    s.verticalSpeed = -3.0f;
    s.flightPathAngle = -2.5f;
    s.angleOfAttack = 4.5f;
    s.weight = s.grossMass * FlightState::gravity;
    return s;
}

// What the flight model adds to the vertical speed in the next frame does not depend on the
// vertical speed it starts from: a trial frame tells the start that arrives at `fpm`.
void aimSinkRate(FlightState& s, float fpm) {
    FlightState trial = s;
    Console con;
    FakeMachine m(con);
    runFrame(trial, con, {});
    s.verticalSpeed = fpm / 196.72f - (trial.verticalSpeed - s.verticalSpeed);
}

// The ground and touchdown tests judge an arrival in the frame in which it happens, whatever
// the frame's phase, with that frame's sink rate.
TEST(RunFrame, ArrivalOnTheGroundJudgedInItsFrame) {
    // From the far point of runway 24: 1.2 nm back along the centre line, and the same
    // distance 1.6 degrees to the right of it (1.9 units beside the runway).
    const double onRunway[] = {52.299998, 4.759852};
    const double beside[] = {52.300468, 4.759358};
    struct Case {
        const double* place;
        float sinkFpm;
        bool airborne;
        std::optional<Outcome> outcome;
        int16_t heavy;
    };
    const Case cases[] = {
        {onRunway, -300.0f, true, std::nullopt, 0},
        {onRunway, -500.0f, true, std::nullopt, 1},
        {onRunway, -1169.0f, true, Outcome::CrashLanding, 0},
        {beside, -300.0f, true, Outcome::SlidOffRunway, 0},
    };
    for (int16_t phase = 1; phase <= 6; ++phase) {
        for (const Case& c : cases) {
            FlightState s = aboutToTouchDown(c.place[0], c.place[1]);
            s.framePhase = static_cast<int16_t>(phase == 1 ? 6 : phase - 1);
            aimSinkRate(s, c.sinkFpm);
            Console con;
            FakeMachine m(con);
            FrameResult r = runFrame(s, con, {});

            const std::string what = std::to_string(c.sinkFpm) + " in phase " + std::to_string(phase);
            ASSERT_EQ(s.framePhase, phase);
            ASSERT_EQ(s.altitudeFt, 0.0f) << what;
            EXPECT_NEAR(s.verticalSpeedFpm, c.sinkFpm, 2.0f) << what;
            EXPECT_EQ(r.kind == FrameResult::Kind::Ended, c.outcome.has_value()) << what;
            if (c.outcome) {
                EXPECT_EQ(r.outcome, *c.outcome) << what;
            }
            EXPECT_EQ(s.heavyTouchdown, c.heavy) << what;
        }
    }
}

TEST(RunFrame, RollingBesideTheRunwayJudgedOnlyInTheFarPointPhases) {
    for (int16_t phase = 1; phase <= 6; ++phase) {
        FlightState s = aboutToTouchDown(52.300468, 4.759358);
        s.altitudeM = s.altitudeFt = 0.0f;
        s.verticalSpeed = 0.0f;
        s.framePhase = static_cast<int16_t>(phase == 1 ? 6 : phase - 1);
        Console con;
        FakeMachine m(con);
        FrameResult r = runFrame(s, con, {});
        const bool judged = phase == 2 || phase == 5;
        EXPECT_EQ(r.kind, judged ? FrameResult::Kind::Ended : FrameResult::Kind::Continue) << phase;
        if (judged) {
            EXPECT_EQ(r.outcome, Outcome::SlidOffRunway) << phase;
        }
    }
}

// Nose 35 degrees down at 630 kt, off any runway, reaching the ground in a phase-6 frame: a
// ground impact in that frame, not in a later one with the dive's sink rate gone.
TEST(RunFrame, DiveIntoTheGroundEndsInTheFrameItArrives) {
    FlightState s = aboutToTouchDown(52.0, 4.5);
    const float speed = 630.0f / FlightState::msToKnots;
    const float dive = -35.0f;
    s.heading = s.lastHeading = s.groundTrack = 0.0f;
    s.pitchAngle = dive;
    s.flightPathAngle = dive;
    s.angleOfAttack = 2.0f;
    s.liftCoefficient = 0.3f;
    s.velocityNorth = speed * std::cos(dive * FlightState::degToRad);
    s.velocityEast = 0.0f;
    s.horizontalSpeed = s.groundSpeed = s.velocityNorth;
    s.horizontalSpeedSquared = s.velocityNorth * s.velocityNorth;
    s.verticalSpeed = speed * std::sin(dive * FlightState::degToRad);
    s.airspeedSquared = speed * speed;
    s.altitudeM = 100.0f;
    s.altitudeFt = 327.87f;
    s.machNumber = speed / (340.0f - 0.0044f * s.altitudeM);
    s.framePhase = 5;

    Console con;
    FakeMachine m(con);
    FrameResult r = runFrame(s, con, {});
    EXPECT_EQ(s.framePhase, 6);
    EXPECT_EQ(s.altitudeFt, 0.0f);
    EXPECT_EQ(r.kind, FrameResult::Kind::Ended);
    EXPECT_EQ(r.outcome, Outcome::GroundImpact);
}

// Notes every call it hears, under its name.
class NotingWatcher : public FlightWatcher {
public:
    NotingWatcher(std::string name, std::vector<std::string>& notes, const FlightState& s)
        : name_(std::move(name)), notes_(notes), s_(s) {}
    void flightStarted() override { note("started"); }
    void framePacing(int16_t frame) override { note("pacing " + std::to_string(frame)); }
    void frameEnded() override { note("ended frame " + std::to_string(s_.elapsedFrames)); }
    void flightEnded(std::optional<Outcome> outcome) override { note(outcome ? "verdict" : "restart"); }
    void flightQuit() override { note("quit in frame " + std::to_string(s_.elapsedFrames)); }

private:
    void note(const std::string& what) { notes_.push_back(name_ + " " + what); }
    std::string name_;
    std::vector<std::string>& notes_;
    const FlightState& s_;
};

// Quits in the pacing of frame `quitIn`, or takes the restart pair there.
class EndingMachine : public FakeMachine {
public:
    EndingMachine(Console& con, int quitIn, bool restart) : FakeMachine(con), con_(con), quitIn_(quitIn), restart_(restart) {}
    void wait(long passes) override {
        FakeMachine::wait(passes);
        if (++waits_ != quitIn_) return;
        if (!restart_) throw QuitProgram{4};
        con_.keyboard.appendKey('q', 16);
        con_.keyboard.appendKey('1', 2);
    }

private:
    Console& con_;
    int waits_ = 0;
    int quitIn_;
    bool restart_;
};

// Each watcher hears every frame, the one added last first; a quit in a frame is told while the
// state still stands in that frame, and nothing after it; the restart ends the flight once.
TEST(Fly, TellsItsWatchersEachFrameAndHowTheFlightStopped) {
    for (const bool restart : {false, true}) {
        Console con;
        EndingMachine machine(con, 3, restart);
        FlightState s = onAmsterdam24();
        std::vector<std::string> notes;
        NotingWatcher first("a", notes, s), second("b", notes, s);
        const FlightWatchers watchers = FlightWatchers().with(first).with(second);
        std::vector<std::string> expected = {"b started",       "a started",       "b pacing 1", "a pacing 1",
                                             "b ended frame 1", "a ended frame 1", "b pacing 2", "a pacing 2",
                                             "b ended frame 2", "a ended frame 2", "b pacing 3", "a pacing 3"};
        if (restart) {
            fly(s, con, watchers);
            expected.insert(expected.end(), {"b restart", "a restart"});
        } else {
            EXPECT_THROW(fly(s, con, watchers), QuitProgram);
            expected.insert(expected.end(), {"b quit in frame 3", "a quit in frame 3"});
        }
        EXPECT_EQ(notes, expected) << (restart ? "restart" : "quit");
    }
}

}  // namespace
}  // namespace trijet
