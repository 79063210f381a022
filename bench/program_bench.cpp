// The trijet program itself, started as a user starts it:
// - on a pseudo-terminal (xterm-256color, 80x25, UTF-8): the time from starting the process to
//   the whole title on the terminal, and its peak memory;
// - flying on the pseudo-terminal: the preparation typed, the engines started and some thrust
//   set, then the CPU it uses per real second over 20 s of flight, and its peak memory;
// - headless, one simulated hour from a script (a take-off and a climb): the frames per second of
//   the whole process and its peak memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "flight_snapshot.h"
#include "pty_support.h"

namespace trijet::bench {
namespace {

constexpr const char* kProgram = TRIJET_PROGRAM;

struct Child {
    pid_t pid = -1;
    int master = -1;
    std::string shown;  // everything it sent to the terminal

    bool read(int ms) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, ms) <= 0 || !(fd.revents & POLLIN)) return false;
        char buffer[65536];
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) return false;
        shown.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    // Reads until `text` has been shown or `seconds` went by; whether it was shown.
    bool readUntil(const std::string& text, double seconds) {
        const int64_t giveUp = monotonicNs() + static_cast<int64_t>(seconds * 1e9);
        while (shown.find(text) == std::string::npos) {
            if (monotonicNs() > giveUp) return false;
            read(50);
        }
        return true;
    }
    void readFor(double seconds) {
        const int64_t until = monotonicNs() + static_cast<int64_t>(seconds * 1e9);
        while (monotonicNs() < until) read(20);
    }
    void type(const std::string& keys) { writeAll(master, keys.data(), keys.size()); }
    // CPU time of the child so far.
    int64_t cpuNs() const {
        clockid_t clock{};
        timespec ts{};
        if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0) return -1;
        return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    }
    // Ends it (SIGTERM) and returns its peak resident memory in KiB.
    long end() {
        kill(pid, SIGTERM);
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        close(master);
        return usage.ru_maxrss;
    }
};

Child startOnTerminal() {
    Child c;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    c.pid = forkpty(&c.master, nullptr, nullptr, &size);
    if (c.pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(kProgram, kProgram, static_cast<char*>(nullptr));
        _exit(127);
    }
    return c;
}

// The title's last line, which the first picture ends with.
constexpr const char* kTitleEnd = "trijet --help";

void BM_StartUpToTitle(benchmark::State& state) {
    long peakKib = 0;
    double worstMs = 0;
    for (auto _ : state) {
        const int64_t start = monotonicNs();
        Child c = startOnTerminal();
        if (c.pid < 0 || !c.readUntil(kTitleEnd, 10)) {
            if (c.pid > 0) c.end();
            state.SkipWithError("no title on the pseudo-terminal");
            return;
        }
        const double seconds = static_cast<double>(monotonicNs() - start) / 1e9;
        state.SetIterationTime(seconds);
        worstMs = std::max(worstMs, seconds * 1000);
        peakKib = std::max(peakKib, c.end());
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
}
BENCHMARK(BM_StartUpToTitle)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FlyingOnTerminal(benchmark::State& state) {
    const double measured = static_cast<double>(state.range(0));
    for (auto _ : state) {
        Child c = startOnTerminal();
        // Typed during the title, these wait in the keyboard buffer: the first runway, 30 t of
        // payload, 60 t of fuel, a key for the panel.
        c.type("S30\r60\r ");
        // The elapsed-time clock shows from the flight's 16th frame.
        if (c.pid < 0 || !c.readUntil("00:00:0", 40)) {
            if (c.pid > 0) c.end();
            state.SkipWithError("no flight on the pseudo-terminal");
            return;
        }
        // Three engines, then thrust: a pair a frame.
        for (const char* pair : {"1\033OA", "2\033OA", "3\033OA", "t\033OA", "t\033OA", "t\033OA"}) {
            c.type(pair);
            c.readFor(1.2);
        }
        const int64_t cpuStart = c.cpuNs();
        const int64_t wallStart = monotonicNs();
        c.readFor(measured);
        const int64_t cpu = c.cpuNs() - cpuStart;
        const int64_t wall = monotonicNs() - wallStart;
        const long peakKib = c.end();
        state.counters["cpu_percent"] = 100.0 * static_cast<double>(cpu) / static_cast<double>(wall);
        state.counters["cpu_ms_per_s"] = 1000.0 * static_cast<double>(cpu) / static_cast<double>(wall);
        state.counters["peak_rss_kib"] = static_cast<double>(peakKib);
    }
}
BENCHMARK(BM_FlyingOnTerminal)->ArgNames({"seconds"})->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

const std::string kOneHour = std::string(kTakeOffAndClimb) + "frame 3600\n";

void BM_HeadlessHourProgram(benchmark::State& state) {
    char path[] = "/tmp/trijet-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || !writeAll(fd, kOneHour.data(), kOneHour.size())) {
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
