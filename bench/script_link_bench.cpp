// Reading a recording from a link, as trijet --replay LINK does before anything is drawn: the
// link's parts, base64url, inflating and the script reader's checks; beside it the same text read
// as a script alone. The recording is an hour's flight with a pair typed in every frame after the
// take-off and climb: far more keys than a pilot types, some 60 kB of text.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "core/script_format.h"
#include "flight_snapshot.h"
#include "platform/headless/script_link.h"
#include "support/make_link.h"

namespace {

using namespace trijet;

const std::string& hourRecording() {
    static const std::string text = [] {
        std::string t = bench::kTakeOffAndClimb;
        static constexpr const char* kPairs[] = {"type R Right\n", "type R Left\n", "type P Up\n", "type P Down\n"};
        for (int frame = 101; frame <= 3600; ++frame) t += "frame " + std::to_string(frame) + "\n" + kPairs[frame % 4];
        return t;
    }();
    return text;
}

void BM_ScriptFromLink(benchmark::State& state) {
    const std::string link = "https://trijet.example.org/#" + testing_links::recordingPart(hourRecording()) + "&f=1800";
    for (auto _ : state) {
        LinkRecording recording(link);
        Script script = Script::read(recording.text());
        benchmark::DoNotOptimize(script);
    }
    state.counters["link_bytes"] = static_cast<double>(link.size());
    state.counters["text_bytes"] = static_cast<double>(hourRecording().size());
}
BENCHMARK(BM_ScriptFromLink)->Unit(benchmark::kMicrosecond);

void BM_ScriptFromText(benchmark::State& state) {
    for (auto _ : state) {
        std::istringstream in(hourRecording());
        Script script = Script::read(in);
        benchmark::DoNotOptimize(script);
    }
}
BENCHMARK(BM_ScriptFromText)->Unit(benchmark::kMicrosecond);

}  // namespace
