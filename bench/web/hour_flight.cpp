// The benchmarks' hour of flight (take-off, climb, on to frame 3600) run headless in-process, for
// the WebAssembly build in the browser: prints the frames per second of the best of its runs.
#include <chrono>
#include <cstdio>
#include <string>

#include "../flight_snapshot.h"

int main() {
    using Clock = std::chrono::steady_clock;
    const std::string flight = std::string(trijet::bench::kTakeOffAndClimb) + "frame 3600\n";
    double best = 1e9;
    for (int run = 0; run < 10; ++run) {
        trijet::Console con;
        trijet::FlightWatchers watchers;
        std::string err;
        const auto start = Clock::now();
        const int status = trijet::runHeadless(con, watchers, flight, trijet::TextSink{}, trijet::stringSink(err),
                                               [&] { trijet::runProgram(con, watchers); });
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (status != 0) {
            std::printf("error %s\n", err.c_str());
            return 1;
        }
        if (seconds < best) best = seconds;
    }
    std::printf("hour %.2f ms, %.0f frames/s\n", best * 1000, 3600 / best);
    return 0;
}
