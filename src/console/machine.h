#pragma once
// The outside world, as the program sees it. The only place that may block, sleep, read the
// terminal or ring. Two implementations: the terminal (real time) and the headless machine
// (virtual time, keys from a script). Both show the screen and fill the keyboard buffer that
// they were given when built.
#include <cstdint>
#include <optional>

namespace trijet {

struct FlightState;
enum class Outcome;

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

    // Each program start's fresh flight state, for machines that read it (the headless machine's
    // `show` command); it lives until the next one is made.
    virtual void flightStateMade(const FlightState& /*state*/) {}

    // Markers of the flight's progress, for machines that follow it (the headless machine's
    // `frame` command, the flight log); the terminal ignores them. A frame that goes on to the
    // next ends with frameEnded; the frame that ends the flight passes flightEnded instead, with
    // its outcome, or none for the restart command.
    virtual void flightStarted() {}
    virtual void framePacing(int16_t /*frame*/) {}
    virtual void frameEnded() {}
    virtual void flightEnded(std::optional<Outcome> /*outcome*/) {}
};

}  // namespace trijet
