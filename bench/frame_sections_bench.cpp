// What one frame costs, and where: the whole frame, and its sections run alone on a real
// climbing flight (taken headless at frame 100 of a take-off): the flight model (steps 3 to 6:
// engines and fuel with their readouts, aerodynamics, stall, wind triangle), the instrument
// readouts (step 7, and the pointers of step 10 in one frame of three), navigation and
// configuration (steps 8, 9, 11 to 14) and the command section (steps 16 to 21, with a bank
// command typed for every frame); and the whole frame with the debrief watching. Each reports
// ns_per_frame.
#include <benchmark/benchmark.h>

#include <string>

#include "flight_snapshot.h"
#include "cockpit/attitude.h"
#include "cockpit/readouts.h"
#include "controls/commands.h"
#include "controls/configuration.h"
#include "controls/scanner.h"
#include "core/flight_model.h"
#include "cycle/engines_and_stall.h"
#include "cycle/frame.h"
#include "nav/approach.h"
#include "nav/position.h"
#include "nav/radios.h"
#include "nav/runways.h"
#include "nav/stations.h"
#include "nav/wind.h"
#include "records/debrief.h"
#include "console/pc_keys.h"

namespace trijet::bench {
namespace {

constexpr int16_t kSnapshotFrame = 100;
constexpr int kFramesPerRun = 100;

const std::optional<FlightSnapshot>& climbing() {
    static const std::optional<FlightSnapshot> snapshot = snapshotAt(kTakeOffAndClimb, kSnapshotFrame);
    return snapshot;
}

void setFigures(benchmark::State& state, int framesPerIteration) {
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * framesPerIteration,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs `frames` frames of `section` per iteration from the snapshot, which is taken afresh for
// each run so that the flight stays the one measured.
template <class Section>
void measure(benchmark::State& state, int frames, Section section) {
    if (!climbing()) {
        state.SkipWithError("the flight to measure did not reach its frame");
        return;
    }
    FlightSnapshot flight = *climbing();
    for (auto _ : state) {
        flight = *climbing();
        for (int i = 0; i < frames; ++i) {
            if (!section(flight.state, flight.console, i)) {
                state.SkipWithError("the flight ended while measured");
                return;
            }
        }
        benchmark::DoNotOptimize(flight.state.altitudeM);
    }
    setFigures(state, frames);
}

void BM_WholeFrame(benchmark::State& state) {
    measure(state, kFramesPerRun, [](FlightState& s, Console& con, int) {
        return runFrame(s, con, {}).kind == FrameResult::Kind::Continue;
    });
}
BENCHMARK(BM_WholeFrame);

// The same with the debrief watching every frame, as the flight log's does: its cost is the
// difference.
void BM_WholeFrameDebriefed(benchmark::State& state) {
    DebriefWatcher debrief;
    const FlightWatchers watchers = FlightWatchers{}.with(debrief);
    debrief.flightStarted();
    measure(state, kFramesPerRun, [&](FlightState& s, Console& con, int) {
        debrief.flightStateMade(s);
        const bool goesOn = runFrame(s, con, watchers).kind == FrameResult::Kind::Continue;
        if (goesOn) watchers.frameEnded();
        return goesOn;
    });
}
BENCHMARK(BM_WholeFrameDebriefed);

void BM_FlightModel(benchmark::State& state) {
    measure(state, kFramesPerRun, [](FlightState& s, Console& con, int) {
        runEnginesAndFuel(s, con.screen);
        if (integrateFlight(s, con.random)) return false;
        if (checkStall(s, con)) return false;
        computeWindTriangle(s);
        return true;
    });
}
BENCHMARK(BM_FlightModel);

void BM_Readouts(benchmark::State& state) {
    measure(state, kFramesPerRun, [](FlightState& s, Console& con, int i) {
        showFlightReadouts(s, con.screen);
        if (i % 3 == 0) showPointers(s, con.screen);
        return true;
    });
}
BENCHMARK(BM_Readouts);

void BM_NavigationAndConfiguration(benchmark::State& state) {
    measure(state, kFramesPerRun, [](FlightState& s, Console& con, int) {
        advanceRotor(s);
        if (s.framePhase == 2) updateWindAloft(s);
        integratePosition(s);
        computeStation(s, con.screen);
        if (evaluateRunway(s, con, false)) return false;  // a climb does not arrive
        updateConfiguration(s, con);
        return true;
    });
}
BENCHMARK(BM_NavigationAndConfiguration);

// Bank right and back left, a pair a frame, as a pilot holding a heading would type.
void BM_CommandSection(benchmark::State& state) {
    measure(state, kFramesPerRun, [](FlightState& s, Console& con, int i) {
        const PcKey r = *pcKeyForCharacter('r');
        const PcKey direction = i % 2 == 0 ? kKeyRight : kKeyLeft;
        con.keyboard.appendKey(r.character, r.scanCode);
        con.keyboard.appendKey(direction.character, direction.scanCode);
        if (!commandSectionRuns(s, con.keyboard)) return false;
        scanKeyboard(s, con.keyboard);
        if (handleSpecialPairs(s, con) == SpecialPair::Restart) return false;
        decodeCommandKeys(s);
        clearFirstCommandStatus(s, con);
        clearKeyboardBuffer(con.keyboard);
        selectStations(s, con.screen);
        handleCommands(s, con.screen);
        requestDecrab(s);
        selectLandingRunway(s, con);
        updateAttitudeReadouts(s, con.screen);
        return true;
    });
}
BENCHMARK(BM_CommandSection);

}  // namespace
}  // namespace trijet::bench
