// The terminal machine on a pseudo-terminal (xterm-256color, 80x25), as a pilot would feel it:
// how closely frames keep their deadlines, how soon a typed key reaches the keyboard buffer,
// what one second of flying costs in CPU, how many bytes a frame sends to the terminal, and
// what a number prompt costs while it waits for the pilot.
//
// A child process runs the machine on the pty: a panel-like screen, then frames that tick an
// elapsed-time clock and wait. The parent reads the pty (counting bytes per frame), types a
// key a third of the way into every other frame and collects what the child reports through a
// pipe. Figures are reported as counters; nothing fails on time.
#include <benchmark/benchmark.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "clocks.h"
#include "console/console.h"
#include "cycle/frame.h"
#include "platform/terminal/terminal_machine.h"
#include "support/pty_child.h"

namespace {

using trijet::TerminalMachine;

using trijet::bench::cpuNs;
using trijet::bench::monotonicNs;

enum class Kind : int32_t { FrameStart, KeyArrived, Done, Failed };

struct Record {
    Kind kind;
    int32_t value;  // FrameStart: cells changed in the frame; Done: frames run
    int64_t timeNs;
    int64_t extraNs;  // FrameStart: how late after its deadline; Done: CPU time of the frames
};

void send(int fd, const Record& r) { trijet::test_support::sendReport(fd, r); }

// A screen with something on every row, as the cockpit panel has.
void drawPanel(trijet::TextScreen& screen) {
    screen.setColour(trijet::Normal);
    screen.clearScreen();
    for (int row = 1; row <= 24; ++row) {
        screen.setCursor(row, 1);
        screen.printText("ALT  12345 FT   IAS 250   HDG 241 \xB3 N1 92.1 92.3 92.0  FUEL 60.0 \xBA");
    }
    screen.setCursor(25, 1);
    screen.setColour(trijet::Reverse);
    screen.printSpaces(79);
    screen.setColour(trijet::Normal);
}

// One frame's writes: the elapsed-time clock as the frame prints it (row 1, Normal) and, with
// `readouts`, an altitude, a vertical speed and an airspeed that change as in a climb (Bright).
// Returns the cells that changed.
int drawFrame(trijet::TextScreen& screen, trijet::FlightState& flight, int seconds, bool readouts) {
    const auto before = screen.cells();
    trijet::advanceClock(flight, screen);
    screen.setColour(trijet::Bright);
    if (readouts) {
        screen.setCursor(3, 6);
        screen.printFormatted("#####", static_cast<float>(1500 + 37 * seconds));
        screen.setCursor(4, 6);
        screen.printFormatted("#####", static_cast<float>(2200 + (seconds % 7) * 13));
        screen.setCursor(5, 21);
        screen.printFormatted("###", static_cast<float>(160 + seconds));
    }
    screen.setColour(trijet::Normal);
    int changed = 0;
    for (size_t i = 0; i < before.size(); i += 2) {
        changed += before[i] != screen.cells()[i] || before[i + 1] != screen.cells()[i + 1];
    }
    return changed;
}

int runChild(int reportFd, int frames, long passes, bool readouts) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("ESCDELAY");
    trijet::TextScreen screen;
    trijet::KeyboardBuffer keyboard;
    TerminalMachine machine(screen, keyboard);
    machine.onKey([&](uint8_t, uint8_t) {
        send(reportFd, {Kind::KeyArrived, 0, monotonicNs(), 0});
        uint8_t c = 0, s = 0;
        keyboard.takeKey(c, s);  // keep the buffer from filling up
    });
    if (!machine.open().empty()) {
        send(reportFd, {Kind::Failed, 0, 0, 0});
        return 3;
    }
    drawPanel(screen);
    trijet::FlightState flight{};
    flight.elapsedFrames = 15;  // the clock shows from the first frame measured
    machine.wait(passes);  // the whole picture goes out here; the chain starts
    const int64_t cpuStart = cpuNs();
    for (int frame = 0; frame < frames; ++frame) {
        const auto startPoint = TerminalMachine::Clock::now();
        const int64_t start = monotonicNs();
        const int64_t late = std::chrono::duration_cast<std::chrono::nanoseconds>(startPoint - machine.deadline()).count();
        const int changed = drawFrame(screen, flight, frame, readouts);
        send(reportFd, {Kind::FrameStart, changed, start, late});
        machine.wait(passes);
    }
    const int64_t cpu = cpuNs() - cpuStart;
    machine.close();
    send(reportFd, {Kind::Done, frames, monotonicNs(), cpu});
    return 0;
}

struct Figures {
    bool ok = false;
    std::vector<int64_t> frameStarts;
    std::vector<int64_t> lateness;
    std::vector<int> changedCells;
    std::vector<int64_t> bytesPerFrame;  // bytes read between a frame's start and the next
    std::vector<int64_t> keyWrites;
    std::vector<int64_t> keyArrivals;
    int64_t initialBytes = 0;
    int64_t cpuNs = 0;
    int64_t wallNs = 0;
};

Figures measure(int frames, long passes, bool readouts) {
    Figures f;
    trijet::test_support::PtyChild child([&](int fd) { return runChild(fd, frames, passes, readouts); });
    if (!child.started()) return f;

    const int64_t periodNs = passes * 1'000'000'000LL / trijet::kPassesPerSecond;
    const int64_t giveUp = monotonicNs() + frames * periodNs + 15'000'000'000LL;
    int64_t bytesAtFrame = 0;
    int64_t nextKeyAt = -1;
    bool done = false;
    Record r{};

    while (!done && monotonicNs() < giveUp) {
        int64_t timeoutNs = 100'000'000;
        if (nextKeyAt >= 0) timeoutNs = std::max<int64_t>(0, nextKeyAt - monotonicNs());
        timespec timeout{static_cast<time_t>(timeoutNs / 1'000'000'000), static_cast<long>(timeoutNs % 1'000'000'000)};
        pollfd fds[2] = {{child.master(), POLLIN, 0}, {child.report(), POLLIN, 0}};
        ppoll(fds, 2, &timeout, nullptr);
        if (nextKeyAt >= 0 && monotonicNs() >= nextKeyAt) {
            f.keyWrites.push_back(monotonicNs());
            if (!child.type("a")) break;
            nextKeyAt = -1;
        }
        if (fds[0].revents & POLLIN) child.readSome();
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            const int got = child.readReport(r);
            if (got < 0) break;
            if (got == 0) continue;
            const auto bytes = static_cast<int64_t>(child.shown().size());
            switch (r.kind) {
                case Kind::FrameStart:
                    if (f.frameStarts.empty()) {
                        f.initialBytes = bytes;
                    } else {
                        f.bytesPerFrame.push_back(bytes - bytesAtFrame);
                    }
                    bytesAtFrame = bytes;
                    f.frameStarts.push_back(r.timeNs);
                    f.lateness.push_back(r.extraNs);
                    f.changedCells.push_back(r.value);
                    if (f.frameStarts.size() % 2 == 0) nextKeyAt = r.timeNs + periodNs / 3;
                    break;
                case Kind::KeyArrived:
                    f.keyArrivals.push_back(r.timeNs);
                    break;
                case Kind::Done:  // what follows the last frame is the terminal being given back
                    f.cpuNs = r.extraNs;
                    f.wallNs = r.timeNs - f.frameStarts.front();
                    f.ok = true;
                    done = true;
                    break;
                case Kind::Failed:
                    done = true;
                    break;
            }
        }
    }
    return f;
}

void BM_TerminalFrames(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const long passes = state.range(1);
    const bool readouts = state.range(2) != 0;
    for (auto _ : state) {
        Figures f = measure(frames, passes, readouts);
        if (!f.ok || f.frameStarts.size() < 2) {
            state.SkipWithError("the terminal machine did not run on the pseudo-terminal");
            return;
        }
        const double periodMs = passes * 1000.0 / trijet::kPassesPerSecond;
        double sumLate = 0;
        double worstLate = 0;
        for (int64_t late : f.lateness) {
            sumLate += late / 1e6;
            worstLate = std::max(worstLate, std::abs(late / 1e6));
        }
        const auto first = f.frameStarts.front();
        double meanPeriodError =
            ((f.frameStarts.back() - first) / 1e6 / static_cast<double>(f.frameStarts.size() - 1)) - periodMs;

        double worstKey = 0;
        double sumKey = 0;
        const size_t keys = std::min(f.keyWrites.size(), f.keyArrivals.size());
        for (size_t i = 0; i < keys; ++i) {
            double latency = (f.keyArrivals[i] - f.keyWrites[i]) / 1e6;
            sumKey += latency;
            worstKey = std::max(worstKey, latency);
        }

        int64_t cells = 0;
        int64_t frameBytes = 0;
        int64_t worstFrameBytes = 0;
        for (size_t k = 0; k < f.bytesPerFrame.size(); ++k) {
            cells += f.changedCells[k];
            frameBytes += f.bytesPerFrame[k];
            worstFrameBytes = std::max(worstFrameBytes, f.bytesPerFrame[k]);
        }

        state.counters["frames"] = static_cast<double>(f.frameStarts.size());
        state.counters["period_ms"] = periodMs;
        state.counters["mean_period_error_ms"] = meanPeriodError;
        state.counters["mean_lateness_ms"] = sumLate / static_cast<double>(f.lateness.size());
        state.counters["worst_lateness_ms"] = worstLate;
        state.counters["keys"] = static_cast<double>(keys);
        state.counters["key_latency_mean_ms"] = keys ? sumKey / static_cast<double>(keys) : -1;
        state.counters["key_latency_worst_ms"] = keys ? worstKey : -1;
        state.counters["cpu_percent"] = 100.0 * static_cast<double>(f.cpuNs) / static_cast<double>(f.wallNs);
        state.counters["first_picture_bytes"] = static_cast<double>(f.initialBytes);
        state.counters["cells_per_frame"] = static_cast<double>(cells) / static_cast<double>(f.bytesPerFrame.size());
        state.counters["bytes_per_changed_cell"] = cells ? static_cast<double>(frameBytes) / static_cast<double>(cells) : -1;
        state.counters["worst_frame_bytes"] = static_cast<double>(worstFrameBytes);
    }
}

// Arguments: frames, passes per frame, readouts changing besides the clock. 30 frames of a tenth
// of a second for the pacing, the keys and the bytes (3 s instead of 30), with the clock alone
// and with readouts; 5 frames of a full second for what a second of flying costs in CPU.
BENCHMARK(BM_TerminalFrames)
    ->ArgNames({"frames", "passes", "readouts"})
    ->Args({30, 190, 0})
    ->Args({30, 190, 1})
    ->Args({5, 1900, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A number prompt, as the flight preparation asks for the payload: the child reports when it
// begins to wait and what the wait cost; the parent types "30" and Enter after `idleMs`. With
// `polling`, the prompt looks at the keyboard every poll instead, as a timed loop would.
int runPromptChild(int reportFd, bool polling) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    trijet::Console con;
    TerminalMachine machine(con.screen, con.keyboard);
    if (!machine.open().empty()) {
        send(reportFd, {Kind::Failed, 0, 0, 0});
        return 3;
    }
    con.machine = &machine;
    drawPanel(con.screen);
    con.screen.setCursor(11, 57);
    machine.wait(190);
    send(reportFd, {Kind::FrameStart, 0, monotonicNs(), 0});
    const int64_t cpuStart = cpuNs();
    const int64_t wallStart = monotonicNs();
    int value = 0;
    if (polling) {
        for (std::string key; key != "\r"; key = trijet::readKey(con)) {
        }
        value = 30;
    } else {
        value = static_cast<int>(trijet::inputNumber(con, trijet::NumberKind::Integer).value);
    }
    const int64_t cpu = cpuNs() - cpuStart;
    const int64_t wall = monotonicNs() - wallStart;
    machine.close();
    send(reportFd, {Kind::Done, value, wall, cpu});
    return 0;
}

struct PromptFigures {
    bool ok = false;
    int value = 0;
    int64_t cpuNs = 0;
    int64_t wallNs = 0;
};

PromptFigures measurePrompt(int64_t idleMs, bool polling) {
    PromptFigures f;
    trijet::test_support::PtyChild child([&](int fd) { return runPromptChild(fd, polling); });
    if (!child.started()) return f;

    const int64_t giveUp = monotonicNs() + idleMs * 1'000'000 + 15'000'000'000LL;
    int64_t typeAt = -1;
    bool done = false;
    Record partial{};
    while (!done && monotonicNs() < giveUp) {
        pollfd fds[2] = {{child.master(), POLLIN, 0}, {child.report(), POLLIN, 0}};
        int64_t timeoutMs = typeAt < 0 ? 100 : std::max<int64_t>(0, (typeAt - monotonicNs()) / 1'000'000);
        poll(fds, 2, static_cast<int>(timeoutMs));
        if (typeAt >= 0 && monotonicNs() >= typeAt) {
            if (!child.type("30\r")) break;
            typeAt = -1;
        }
        if ((fds[0].revents & POLLIN) && child.readSome() < 0) break;
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            const int got = child.readReport(partial);
            if (got < 0) break;
            if (got == 0) continue;
            if (partial.kind == Kind::FrameStart) typeAt = partial.timeNs + idleMs * 1'000'000;
            if (partial.kind == Kind::Done) {
                f.ok = true;
                f.value = partial.value;
                f.wallNs = partial.timeNs;
                f.cpuNs = partial.extraNs;
                done = true;
            }
            if (partial.kind == Kind::Failed) done = true;
        }
    }
    return f;
}

void BM_PromptIdle(benchmark::State& state) {
    const int64_t idleMs = state.range(0);
    const bool polling = state.range(1) != 0;
    for (auto _ : state) {
        PromptFigures f = measurePrompt(idleMs, polling);
        if (!f.ok || f.value != 30) {
            state.SkipWithError("the prompt did not run on the pseudo-terminal");
            return;
        }
        state.counters["idle_s"] = static_cast<double>(f.wallNs) / 1e9;
        state.counters["cpu_ms"] = static_cast<double>(f.cpuNs) / 1e6;
        state.counters["cpu_percent"] = 100.0 * static_cast<double>(f.cpuNs) / static_cast<double>(f.wallNs);
    }
}

// Arguments: how long the prompt waits before the pilot types, and whether it polls (the
// figure a blocking prompt is compared with). The budget: at most 0.2 % of a core.
BENCHMARK(BM_PromptIdle)
    ->ArgNames({"idle_ms", "polling"})
    ->Args({5000, 0})
    ->Args({2000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
