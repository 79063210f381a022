// Whole-program headless runs: a pilot's start (runway, payload, fuel) and a one-hour flight of
// 3600 frames in virtual time, as `trijet --script` runs it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>

#include "cycle/program.h"
#include "platform/headless_machine.h"

namespace {

constexpr const char* kOneHourFlight =
    "clock 17\n"
    "type S\n"
    "type \"30\" Enter\n"
    "type \"60\" Enter\n"
    "type Space\n"
    "frame 3600\n";

void BM_HeadlessOneHourFlight(benchmark::State& state) {
    for (auto _ : state) {
        trijet::Console con;
        std::istringstream script(kOneHourFlight);
        std::ostringstream out, err;
        int status = trijet::runHeadless(con, script, out, err, [&con] { trijet::runProgram(con); });
        if (status != 0) state.SkipWithError(err.str().c_str());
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
