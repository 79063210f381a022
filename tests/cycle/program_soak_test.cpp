// Ten simulated hours of the whole program, headless, with a pilot who keeps the thrust lever
// at full and types a random command between: every frame's state must stay finite and its
// counters in range. One run lets flights end and start again as they will; the other keeps one
// flight going for the ten hours (parked, the engines never started, so nothing ends it), which
// drives the frame counter, the clock and the overheat past their 16-bit limits.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/installed.h"
#include "console/pc_keys.h"
#include "core/outcome.h"
#include "cycle/flight_watcher.h"
#include "cycle/program.h"
#include "support/state_checks.h"

namespace trijet {
namespace {

using test_support::flightStateFault;

constexpr long long kTenHours = 36000;  // frames

PcKey keyOf(char c) { return *pcKeyForCharacter(c); }

struct Pair {
    PcKey first;
    PcKey second;
};

// Every command pair that a pilot types in flight, but those that take the thrust lever back
// from full (T Down, E Up and Down), the restart (which the free run gets in its own measure)
// and, when `parked`, those that would end the parked flight (an engine started, the gear
// raised).
std::vector<Pair> commandPairs(bool parked) {
    std::vector<Pair> pairs;
    const PcKey arrows[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
    const PcKey digits[] = {keyOf('0'), keyOf('1'), keyOf('2'), keyOf('3'), keyOf('4'),
                            keyOf('5'), keyOf('6'), keyOf('7'), keyOf('8'), keyOf('9')};
    for (char letter : std::string("abdefgiklmnprstuvwxyz")) {
        for (PcKey arrow : arrows) {
            if (letter == 't' && arrow.scanCode == kKeyDown.scanCode) continue;
            if (letter == 'e' && (arrow.scanCode == kKeyDown.scanCode || arrow.scanCode == kKeyUp.scanCode)) continue;
            if (parked && letter == 'g' && arrow.scanCode == kKeyUp.scanCode) continue;
            pairs.push_back({keyOf(letter), arrow});
        }
        for (PcKey digit : digits) pairs.push_back({keyOf(letter), digit});
    }
    for (char engine : {'1', '2', '3'}) {
        pairs.push_back({keyOf(engine), kKeyDown});
        if (!parked) pairs.push_back({keyOf(engine), kKeyUp});
    }
    pairs.push_back({keyOf('z'), kKeyUp});    // fast rate
    pairs.push_back({keyOf('z'), kKeyDown});  // normal rate
    pairs.push_back({keyOf('c'), kKeyDown});  // hold, until Enter
    return pairs;
}

// The pilot: at the runway menu and the preparation, whenever the program looks at the keyboard
// and finds nothing, the next key of "S 30 Enter 60 Enter Space"; at the hold, Enter. In
// flight, every other frame, a command. Unless `parked`, the take-off by the book first, and
// from 100 ft on full thrust (T Up) every other time, a random pair (with the space bar now and
// then) between, and now and then the restart; when `parked`, full thrust and random pairs from
// the start. Ends the run after `frames` frames in all.
class RandomPilot : public Machine, public FlightWatcher {
public:
    RandomPilot(Console& con, uint32_t seed, bool parked, long long frames)
        : con_(con), installed_(con.machine, this), random_(seed), pairs_(commandPairs(parked)), parked_(parked),
          frameLimit_(frames) {}

    void wait(long) override {}
    void poll() override { look(); }
    void waitForKey() override { look(); }
    void tone() override {}
    int secondsOfDay() override { return 23; }

    void flightStateMade(const FlightState& state) override { state_ = &state; }
    void flightStarted() override {
        ++flights;
        inFlight_ = true;
        airborne_ = false;
        flightFrames_ = 0;
        preparation_ = 0;
    }
    void framePacing(int16_t) override {
        if (frames == frameLimit_) throw QuitProgram{0};
        ++frames;
        ++flightFrames_;
        if (flightFrames_ % 2 == 0 && !con_.keyboard.keyboardPending()) command();
    }
    void frameEnded() override { frameDone(); }
    void flightEnded(std::optional<Outcome> outcome) override {
        frameDone();
        ++(outcome ? verdicts : restarts);
        inFlight_ = false;
        preparation_ = 0;
    }

    long long frames = 0;
    int flights = 0;
    int verdicts = 0;  // flights ended by an outcome
    int restarts = 0;  // and by the restart command
    int takeOffs = 0;
    long holds = 0;
    std::optional<std::string> fault;
    FlightState last{};  // the state after the last frame

private:
    void type(PcKey k) { con_.keyboard.appendKey(k.character, k.scanCode); }

    void look() {
        if (con_.keyboard.keyboardPending()) return;
        if (inFlight_) {
            ++holds;
            type(kKeyEnter);
            return;
        }
        static const std::string kPreparation = "S30\r60\r ";
        type(keyOf(kPreparation[preparation_++ % kPreparation.size()]));
    }

    void typePair(char first, PcKey second) {
        type(keyOf(first));
        type(second);
    }

    // By the book: engines, full thrust, slats and two steps of flaps, rotation from 150 kt.
    void takeOffStep(const FlightState& s) {
        if (s.engine1Running == 0) return typePair('1', kKeyUp);
        if (s.engine2Running == 0) return typePair('2', kKeyUp);
        if (s.engine3Running == 0) return typePair('3', kKeyUp);
        if (s.n1Setting < FlightState::maxN1) return typePair('t', kKeyUp);
        if (s.slatSetting < 1) return typePair('s', kKeyDown);
        if (s.flapSetting < 2) return typePair('f', kKeyDown);
        if (s.indicatedAirspeed > 150 && s.pitchAngle < 10) return typePair('p', kKeyUp);
    }

    void command() {
        ++commands_;
        if (!parked_ && !airborne_ && state_ && state_->altitudeFt > 100) {
            airborne_ = true;
            ++takeOffs;
        }
        if (!parked_ && !airborne_ && state_) return takeOffStep(*state_);
        if (commands_ % 2 == 0) {
            type(keyOf('t'));
            type(kKeyUp);
            return;
        }
        if (!parked_ && std::bernoulli_distribution(0.002)(random_)) {
            type(keyOf('q'));
            type(keyOf('1'));
            return;
        }
        const Pair& p = pairs_[std::uniform_int_distribution<std::size_t>(0, pairs_.size() - 1)(random_)];
        type(p.first);
        type(p.second);
        if (std::bernoulli_distribution(0.2)(random_)) type(kKeySpace);
    }

    void frameDone() {
        if (!state_) return;
        last = *state_;
        if (!fault) {
            if (auto f = flightStateFault(*state_)) fault = "frame " + std::to_string(frames) + ": " + *f;
        }
    }

    Console& con_;
    Installed<Machine*> installed_;
    std::mt19937 random_;
    std::vector<Pair> pairs_;
    bool parked_;
    long long frameLimit_;
    const FlightState* state_ = nullptr;
    bool inFlight_ = false;
    bool airborne_ = false;  // this flight has taken off
    long long flightFrames_ = 0;
    std::size_t preparation_ = 0;
    long long commands_ = 0;
};

void flyTenHours(RandomPilot& pilot, Console& con) {
    try {
        runProgram(con, FlightWatchers().with(pilot));
    } catch (const QuitProgram&) {
    }
    EXPECT_EQ(pilot.frames, kTenHours) << "the run ended before ten simulated hours";
    EXPECT_FALSE(pilot.fault) << *pilot.fault;
}

TEST(ProgramSoak, TenHoursOfFlightsAtFullThrustWithRandomCommands) {
    Console con;
    RandomPilot pilot(con, 20260, false, kTenHours);
    flyTenHours(pilot, con);
    EXPECT_GE(pilot.flights, 2) << "flights end and start again";
    EXPECT_GE(pilot.takeOffs, 2) << "random commands in the air";
    EXPECT_EQ(pilot.verdicts + pilot.restarts, pilot.flights - 1);
    EXPECT_GT(pilot.verdicts, 0);
    EXPECT_GT(pilot.restarts, 0);
    EXPECT_GT(pilot.holds, 0);
}

TEST(ProgramSoak, OneTenHourFlightHoldsItsCountersAtTheirLimits) {
    Console con;
    RandomPilot pilot(con, 7, true, kTenHours);
    flyTenHours(pilot, con);
    EXPECT_EQ(pilot.flights, 1) << "the parked flight went on for the ten hours";
    const FlightState& s = pilot.last;
    EXPECT_EQ(s.elapsedFrames, 32767) << "the frame counter stops at its limit";
    // The clock starts at the 16th frame and goes on past the frame counter's limit.
    EXPECT_EQ(s.clockHours * 3600 + s.clockMinutes * 60 + s.clockSeconds, kTenHours - 15);
    EXPECT_EQ(s.overheatTotal, 32767) << "the overheat stops at its limit";
    EXPECT_EQ(s.exhaustTemp, 600);
    EXPECT_EQ(s.n1Setting, FlightState::maxN1);
    EXPECT_GT(pilot.holds, 0);
}

}  // namespace
}  // namespace trijet
