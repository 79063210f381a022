// The program's own frames on a pseudo-terminal (xterm-256color, 80x25, UTF-8): a real climbing
// flight, taken headless at frame 100 of a take-off, flies on in the terminal machine for 60
// frames at the normal or the fast rate with no key typed. Reported: the bytes of the first
// whole picture and of each frame, each against its lower bound (the UTF-8 bytes of the glyphs
// of the cells that changed: no terminal protocol sends a changed cell in less), the mean,
// longest and shortest frame period, and the CPU used per real second.
//
// A child process flies on the pty and reports each frame's pacing through a pipe; the parent
// reads the pty and counts the bytes between two reports, which are what the terminal was sent
// for the frame's changes (the machine draws at the start of each wait). Nothing fails on time.
#include <benchmark/benchmark.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "clocks.h"
#include "console/cp437.h"
#include "cycle/frame.h"
#include "flight_snapshot.h"
#include "platform/terminal/changed_cells.h"
#include "platform/terminal/terminal_machine.h"
#include "support/pty_child.h"

namespace trijet::bench {
namespace {

constexpr int16_t kSnapshotFrame = 100;

enum class Kind : int32_t { Opened, Frame, Done, Failed };

struct Record {
    Kind kind;
    int32_t cells;       // Opened, Frame: cells changed
    int64_t glyphBytes;  // Opened, Frame: the UTF-8 bytes of their glyphs
    int64_t timeNs;      // Frame: when the frame's pacing began; Done: CPU time of the frames
    int64_t extraNs;     // Done: wall time of the frames
};

void send(int fd, const Record& r) { test_support::sendReport(fd, r); }

// The cells of `after` that the terminal is sent after `before`, and the bytes of their glyphs (a
// cell shown blank, being invisible, as one byte).
void changedCells(const Cells& before, const Cells& after, int32_t& cells, int64_t& bytes) {
    const std::vector<int> changed = cellsToSend(after, before, true);
    cells = static_cast<int32_t>(changed.size());
    bytes = 0;
    for (int cell : changed) {
        const auto at = static_cast<std::size_t>(2 * cell);
        bytes += after[at + 1] == 0x00 ? 1 : static_cast<int64_t>(cp437Glyph(after[at]).size());
    }
}

// Reports each frame's pacing with the cells changed since the last; after `frames` frames it
// ends the run.
class FrameReporter : public FlightWatcher {
public:
    FrameReporter(const TextScreen& screen, int reportFd, int frames)
        : screen_(screen), fd_(reportFd), frames_(frames), last_(screen.cells()) {}

    void framePacing(int16_t) override {
        if (++count_ > frames_ + 1) throw QuitProgram{0};
        Record r{Kind::Frame, 0, 0, monotonicNs(), 0};
        changedCells(last_, screen_.cells(), r.cells, r.glyphBytes);
        last_ = screen_.cells();
        send(fd_, r);
    }

private:
    const TextScreen& screen_;
    int fd_;
    int frames_;
    int count_ = 0;
    Cells last_;
};

int runChild(int reportFd, int frames, int16_t frameDelay) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("ESCDELAY");
    const std::optional<FlightSnapshot> flight = snapshotAt(kTakeOffAndClimb, kSnapshotFrame);
    if (!flight) {
        send(reportFd, {Kind::Failed, 0, 0, 0, 0});
        return 3;
    }
    Console con = flight->console;
    FlightState s = flight->state;
    s.frameDelay = frameDelay;
    TerminalMachine terminal(con.screen, con.keyboard);
    if (!terminal.open().empty()) {
        send(reportFd, {Kind::Failed, 0, 0, 0, 0});
        return 3;
    }
    Record opened{Kind::Opened, 0, 0, monotonicNs(), 0};
    changedCells(TextScreen().cells(), con.screen.cells(), opened.cells, opened.glyphBytes);  // a blank terminal
    send(reportFd, opened);

    FrameReporter reporter(con.screen, reportFd, frames);
    const FlightWatchers watchers = FlightWatchers().with(reporter);
    con.machine = &terminal;
    const int64_t cpuStart = cpuNs();
    const int64_t wallStart = monotonicNs();
    bool ended = false;
    try {
        for (;;) {
            if (runFrame(s, con, watchers).kind != FrameResult::Kind::Continue) {
                ended = true;
                break;
            }
        }
    } catch (const QuitProgram&) {
    }
    const int64_t cpu = cpuNs() - cpuStart;
    const int64_t wall = monotonicNs() - wallStart;
    con.machine = &idleMachine();
    terminal.close();
    send(reportFd, {ended ? Kind::Failed : Kind::Done, 0, 0, cpu, wall});
    return 0;
}

struct Figures {
    bool ok = false;
    int64_t firstPictureBytes = 0;
    int32_t firstPictureCells = 0;
    int64_t firstPictureBound = 0;
    std::vector<Record> frames;
    std::vector<int64_t> frameBytes;  // bytes sent for frames[k]
    int64_t cpuNs = 0;
    int64_t wallNs = 0;
};

Figures measure(int frames, int16_t frameDelay) {
    Figures f;
    test_support::PtyChild child([&](int fd) { return runChild(fd, frames, frameDelay); });
    if (!child.started()) return f;

    const int64_t periodNs = int64_t{frameDelay} * 1'000'000'000 / kPassesPerSecond;
    const int64_t giveUp = monotonicNs() + (frames + 2) * periodNs + 30'000'000'000LL;
    int64_t bytesAtRecord = 0;
    bool done = false;
    Record r{};
    while (!done && monotonicNs() < giveUp) {
        pollfd fds[2] = {{child.master(), POLLIN, 0}, {child.report(), POLLIN, 0}};
        poll(fds, 2, 100);
        if (fds[0].revents & POLLIN) child.readSome();
        if (!(fds[1].revents & (POLLIN | POLLHUP))) continue;
        // The pty first: whatever was drawn before a report belongs before it.
        while (child.readSome() > 0) {
        }
        const int got = child.readReport(r);
        if (got < 0) break;
        if (got == 0) continue;
        const auto bytes = static_cast<int64_t>(child.shown().size());
        if (r.kind != Kind::Opened && r.kind != Kind::Failed && !f.frames.empty()) {
            f.frameBytes.push_back(bytes - bytesAtRecord);
        }
        bytesAtRecord = bytes;
        switch (r.kind) {
            case Kind::Opened:
                f.firstPictureBytes = bytes;
                f.firstPictureCells = r.cells;
                f.firstPictureBound = r.glyphBytes;
                break;
            case Kind::Frame:
                f.frames.push_back(r);
                break;
            case Kind::Done:
                f.cpuNs = r.timeNs;
                f.wallNs = r.extraNs;
                f.ok = true;
                done = true;
                break;
            case Kind::Failed:
                done = true;
                break;
        }
    }
    return f;
}

void BM_FlightOnTerminal(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const auto frameDelay = static_cast<int16_t>(state.range(1));
    for (auto _ : state) {
        Figures f = measure(frames, frameDelay);
        // frames + 1 pacings: the last frame's bytes are those drawn before the run ended.
        if (!f.ok || f.frames.size() < 3 || f.frameBytes.size() != f.frames.size()) {
            state.SkipWithError("the flight did not run its frames on the pseudo-terminal");
            return;
        }
        const double nominalMs = frameDelay * 1000.0 / kPassesPerSecond;
        double longest = 0, shortest = 1e18;
        for (std::size_t k = 1; k < f.frames.size(); ++k) {
            const double period = (f.frames[k].timeNs - f.frames[k - 1].timeNs) / 1e6;
            longest = std::max(longest, period);
            shortest = std::min(shortest, period);
        }
        const double mean = (f.frames.back().timeNs - f.frames.front().timeNs) / 1e6 /
                            static_cast<double>(f.frames.size() - 1);
        // The first frame only adds the clock's tick to the snapshot, and the last one's bytes
        // hold the terminal given back; steady flight is the rest.
        int64_t bytes = 0, bound = 0, cells = 0, worstBytes = 0;
        std::size_t counted = 0;
        for (std::size_t k = 1; k + 1 < f.frameBytes.size(); ++k) {
            bytes += f.frameBytes[k];
            bound += f.frames[k].glyphBytes;
            cells += f.frames[k].cells;
            worstBytes = std::max(worstBytes, f.frameBytes[k]);
            ++counted;
        }
        const auto n = static_cast<double>(counted);
        state.counters["frames"] = static_cast<double>(f.frames.size() - 1);
        state.counters["nominal_period_ms"] = nominalMs;
        state.counters["mean_period_ms"] = mean;
        state.counters["longest_period_ms"] = longest;
        state.counters["shortest_period_ms"] = shortest;
        state.counters["cpu_percent"] = 100.0 * static_cast<double>(f.cpuNs) / static_cast<double>(f.wallNs);
        state.counters["cpu_ms_per_s"] = 1000.0 * static_cast<double>(f.cpuNs) / static_cast<double>(f.wallNs);
        state.counters["frame_bytes"] = static_cast<double>(bytes) / n;
        state.counters["frame_bound_bytes"] = static_cast<double>(bound) / n;
        state.counters["frame_cells"] = static_cast<double>(cells) / n;
        state.counters["worst_frame_bytes"] = static_cast<double>(worstBytes);
        state.counters["picture_bytes"] = static_cast<double>(f.firstPictureBytes);
        state.counters["picture_bound_bytes"] = static_cast<double>(f.firstPictureBound);
        state.counters["picture_cells"] = f.firstPictureCells;
    }
}

// Arguments: frames, and the pacing of each (1900 passes normal, 950 fast).
BENCHMARK(BM_FlightOnTerminal)
    ->ArgNames({"frames", "passes"})
    ->Args({60, 1900})
    ->Args({60, 950})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trijet::bench
