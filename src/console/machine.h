#pragma once
// The outside world, as the program sees it. The only place that may block, sleep, read the
// terminal or ring. Each implementation shows the screen and fills the keyboard buffer that it
// was given when built.
namespace trijet {

// Counted passes per second of real time: a normal frame's 1900 passes last one second.
inline constexpr int kPassesPerSecond = 1900;
// A poll of the keyboard lets about a millisecond go by.
inline constexpr int kPassesPerPoll = 2;
// The beep: four ticks of the 18.2 Hz clock, about 0.22 s.
inline constexpr int kPassesPerTone = 418;

// Thrown from inside any wait when the program is to stop (Ctrl-C, a signal, the end of a
// script); `main` catches it, restores the terminal and exits with `status`.
struct QuitProgram {
    int status = 0;
};

// Thrown from inside a wait when the run under way is abandoned for another run of the same
// program from its start: a replay that seeks runs its recording again to the frame sought. The
// one who started the run (the replay's driver) catches it and knows what comes next; nothing
// else may catch it, and these two are the only unwindings through the program.
struct AbandonRun {};

// The deadline chain of a machine in real time: a wait of `length` ends `length` after the
// previous deadline, or after `now` when that would already have passed (the program was held
// longer than the wait: a typed entry, the hold, a slow moment), so that a late frame is caught
// up and one held long starts afresh. A machine whose timer wakes late by nature (the browser's
// never wakes sooner than a few milliseconds) carries the chain over up to `carried` of lateness,
// so that a run of short waits keeps its pace instead of losing the lateness at every one.
template <class Time, class Duration>
constexpr Time nextDeadline(Time previous, Time now, Duration length, Duration carried = Duration{}) {
    return previous + length + carried < now ? now + length : previous + length;
}

class Machine {
public:
    virtual ~Machine() = default;

    // Lets `passes` counted passes of time go by, showing the screen and taking typed keys into
    // the keyboard buffer meanwhile.
    virtual void wait(long passes) = 0;
    // One look at the keyboard: keys typed so far reach the buffer; a poll's worth of time
    // passes.
    virtual void poll() = 0;
    // Returns once a key may have arrived: for loops that wait for a key and show no passing
    // time. A machine may block until then (and start its time afresh) or act as a poll.
    virtual void waitForKey() { poll(); }
    // Whether the terminal's cursor shows, at the screen's cursor position: while a number is
    // typed.
    virtual void showCursor(bool /*visible*/) {}
    // 800 Hz for about 0.22 s, waited out.
    virtual void tone() = 0;
    // The seconds field (0-59) of the time of day.
    virtual int secondsOfDay() = 0;
};

// The machine of a console that has no other: no time passes, no key ever comes, nothing
// sounds, the clock reads 0.
class IdleMachine final : public Machine {
public:
    void wait(long /*passes*/) override {}
    void poll() override {}
    void tone() override {}
    int secondsOfDay() override { return 0; }
};

// One for every console that has no other machine; it keeps nothing.
inline Machine& idleMachine() {
    static IdleMachine idle;
    return idle;
}

}  // namespace trijet
