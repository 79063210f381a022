// Whole-program headless runs: a pilot's start (runway, payload, fuel), a take-off and a climb
// that flies on to frame 3600, one simulated hour in virtual time, as `trijet --script` runs it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "cycle/program.h"
#include "flight_snapshot.h"
#include "platform/headless/headless_machine.h"

namespace {

const std::string kOneHourFlight = std::string(trijet::bench::kTakeOffAndClimb) + "frame 3600\n";

void BM_HeadlessOneHourFlight(benchmark::State& state) {
    for (auto _ : state) {
        trijet::Console con;
        trijet::FlightWatchers watchers;
        std::string err;
        int status = trijet::runHeadless(con, watchers, kOneHourFlight, trijet::TextSink{}, trijet::stringSink(err),
                                         [&] { trijet::runProgram(con, watchers); });
        if (status != 0) state.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(con.screen.cells().data());
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(3600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_HeadlessOneHourFlight)->Unit(benchmark::kMillisecond);

}  // namespace
