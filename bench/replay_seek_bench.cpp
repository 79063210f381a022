// A replay's seek to the last frame of an hour's recording: the viewer opens the recording and
// asks for its end (as trijet --practice does), so the replay runs it headless twice, once to
// learn its frames and touchdowns and once to the frame sought, and holds there. A seek later in
// the same replay costs the second run alone.
#include <benchmark/benchmark.h>

#include <climits>
#include <string>

#include "app/recording_run.h"
#include "cycle/program.h"
#include "flight_snapshot.h"
#include "platform/headless/headless_machine.h"
#include "records/replay.h"

namespace {

using namespace trijet;

// The viewer's machine: no real time; the first hold ends the replay.
class HoldEnds final : public Machine {
public:
    void wait(long) override {}
    void poll() override {}
    void waitForKey() override { throw QuitProgram{0}; }
    void tone() override {}
    int secondsOfDay() override { return 0; }
};

void BM_ReplaySeekToTheEndOfAnHour(benchmark::State& state) {
    const Script script = Script::read(std::string(bench::kTakeOffAndClimb) + "frame 3600\n");
    long frames = 0;
    for (auto _ : state) {
        Console con;
        HoldEnds viewerMachine;
        KeyboardBuffer viewerKeys;
        ReplayStatus status;
        const ReplayViewer viewer{viewerMachine, viewerKeys, [&status](const ReplayStatus& s) { status = s; }, {}};
        std::string problem;
        const RecordingRun recording = headlessRecording(script, problem);
        const ProgramOnMachine program = [&con](const FlightWatchers& machineSide) { runProgram(con, machineSide); };
        runReplay(con, recording, viewer, FlightWatchers{}, program, ReplayStart{LONG_MAX, false});
        if (status.frame != 3600 || status.lastFrame != 3600) state.SkipWithError(replayStatus(status).c_str());
        frames += 3600;
        benchmark::DoNotOptimize(con.screen.cells().data());
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ReplaySeekToTheEndOfAnHour)->Unit(benchmark::kMillisecond);

}  // namespace
