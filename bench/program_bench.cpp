// The trijet program itself, started as a user starts it:
// - on a pseudo-terminal (xterm-256color, 80x25, UTF-8): the time from starting the process to
//   the whole title on the terminal, and its peak memory;
// - flying on the pseudo-terminal: the preparation typed, the engines started and some thrust
//   set, then the CPU it uses per real second over 20 s of flight, and its peak memory;
// - a recording of the climb played again on the pseudo-terminal (80x26, the status row below the
//   screen), at 1x and at 16x: the CPU per real second over 20 s of flight, the bytes sent per
//   frame, and the peak memory;
// - headless, one simulated hour from a script (a take-off and a climb): the frames per second of
//   the whole process and its peak memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "clocks.h"
#include "console/write_all.h"
#include "flight_snapshot.h"
#include "support/pty_child.h"

namespace trijet::bench {
namespace {

using namespace std::chrono_literals;
using test_support::PtyChild;

constexpr const char* kProgram = TRIJET_PROGRAM;

// The program, run in a PtyChild on its 80x25 terminal, as a user starts it.
int runProgram() {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // Measured flights are not the user's: they go to no logbook.
    execl(kProgram, kProgram, "--no-logbook", static_cast<char*>(nullptr));
    return 127;
}

// CPU time of the child so far.
int64_t cpuNsOf(const PtyChild& c) {
    clockid_t clock{};
    timespec ts{};
    if (clock_getcpuclockid(c.pid(), &clock) != 0 || clock_gettime(clock, &ts) != 0) return -1;
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Ends it (SIGTERM) and returns its peak resident memory in KiB.
long endOf(PtyChild& c) {
    kill(c.pid(), SIGTERM);
    rusage usage{};
    c.waitStatus(&usage);
    return usage.ru_maxrss;
}

// The title's last line, which the first picture ends with.
constexpr const char* kTitleEnd = "trijet --help";

void BM_StartUpToTitle(benchmark::State& state) {
    long peakKib = 0;
    double worstMs = 0;
    for (auto _ : state) {
        const int64_t start = monotonicNs();
        PtyChild c(runProgram);
        if (!c.started() || !c.readUntil(kTitleEnd, 10s)) {
            state.SkipWithError("no title on the pseudo-terminal");
            return;
        }
        const double seconds = static_cast<double>(monotonicNs() - start) / 1e9;
        state.SetIterationTime(seconds);
        worstMs = std::max(worstMs, seconds * 1000);
        peakKib = std::max(peakKib, endOf(c));
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
}
BENCHMARK(BM_StartUpToTitle)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FlyingOnTerminal(benchmark::State& state) {
    const int64_t seconds = state.range(0);
    for (auto _ : state) {
        PtyChild c(runProgram);
        // Typed during the title, these wait in the keyboard buffer: the first runway, 30 t of
        // payload, 60 t of fuel, a key for the panel.
        c.type("S30\r60\r ");
        // The elapsed-time clock shows from the flight's 16th frame.
        if (!c.started() || !c.readUntil("00:00:0", 40s)) {
            state.SkipWithError("no flight on the pseudo-terminal");
            return;
        }
        // Three engines, then thrust: a pair a frame.
        for (const char* pair : {"1\033OA", "2\033OA", "3\033OA", "t\033OA", "t\033OA", "t\033OA"}) {
            c.type(pair);
            c.readFor(1200ms);
        }
        const int64_t cpuStart = cpuNsOf(c);
        const int64_t wallStart = monotonicNs();
        c.readFor(std::chrono::seconds(seconds));
        const int64_t cpu = cpuNsOf(c) - cpuStart;
        const int64_t wall = monotonicNs() - wallStart;
        const long peakKib = endOf(c);
        state.counters["cpu_percent"] = 100.0 * static_cast<double>(cpu) / static_cast<double>(wall);
        state.counters["cpu_ms_per_s"] = 1000.0 * static_cast<double>(cpu) / static_cast<double>(wall);
        state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
    }
}
BENCHMARK(BM_FlyingOnTerminal)->ArgNames({"seconds"})->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

const std::string kOneHour = std::string(kTakeOffAndClimb) + "frame 3600\n";

// The climb's hour recorded, as a pilot's --record would have written it.
std::string recordedHour() {
    char script[] = "/tmp/trijet-bench-XXXXXX";
    const int fd = mkstemp(script);
    if (fd < 0 || writeAll(fd, kOneHour) != 0) return {};
    close(fd);
    const std::string recording = std::string(script) + ".recording";
    const std::string command = std::string(kProgram) + " --script " + script + " --record " + recording + " >/dev/null";
    const bool recorded = std::system(command.c_str()) == 0;
    unlink(script);
    return recorded ? recording : std::string{};
}

void BM_ReplayOnTerminal(benchmark::State& state) {
    const std::string recording = recordedHour();
    if (recording.empty()) {
        state.SkipWithError("cannot record the hour");
        return;
    }
    const int64_t speed = state.range(0);
    for (auto _ : state) {
        PtyChild c(
            [&recording] {
                setenv("TERM", "xterm-256color", 1);
                setenv("LC_ALL", "C.UTF-8", 1);
                execl(kProgram, kProgram, "--replay", recording.c_str(), "--sound", "off", static_cast<char*>(nullptr));
                return 127;
            },
            26, 80);
        if (!c.started() || !c.readUntil(kTitleEnd, 20s)) {
            state.SkipWithError("no replay on the pseudo-terminal");
            break;
        }
        for (int64_t faster = 1; faster < speed; faster *= 2) c.type("+");
        // Measured in flight, from the frame that first shows the elapsed time (the 16th).
        if (!c.readUntil("00:00:0", 60s, c.shown().size())) {
            state.SkipWithError("the replayed flight did not come");
            break;
        }
        const std::size_t bytesStart = c.shown().size();
        const int64_t cpuStart = cpuNsOf(c);
        const int64_t wallStart = monotonicNs();
        c.readFor(20s);
        const int64_t cpu = cpuNsOf(c) - cpuStart;
        const int64_t wall = monotonicNs() - wallStart;
        const auto bytes = static_cast<double>(c.shown().size() - bytesStart);
        const long peakKib = endOf(c);
        state.counters["cpu_ms_per_s"] = 1000.0 * static_cast<double>(cpu) / static_cast<double>(wall);
        state.counters["bytes_per_frame"] = 1e9 * bytes / static_cast<double>(wall) / static_cast<double>(speed);
        state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
    }
    unlink(recording.c_str());
}
BENCHMARK(BM_ReplayOnTerminal)->ArgNames({"speed"})->Arg(1)->Arg(16)->Iterations(1)->Unit(benchmark::kSecond);

void BM_HeadlessHourProgram(benchmark::State& state) {
    char path[] = "/tmp/trijet-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || writeAll(fd, kOneHour) != 0) {
        state.SkipWithError("cannot write the script");
        return;
    }
    close(fd);
    long peakKib = 0;
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            execl(kProgram, kProgram, "--script", path, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the headless hour did not run to its end");
            break;
        }
        peakKib = std::max(peakKib, usage.ru_maxrss);
    }
    unlink(path);
    state.counters["frames_per_s"] =
        benchmark::Counter(3600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
}
BENCHMARK(BM_HeadlessHourProgram)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trijet::bench
