#pragma once
// A real flight to measure: the whole program run headless from a script until a frame of the
// flight, and its flight state and console kept there (the frame's clock step done, the rest of
// the frame not yet).
#include <optional>
#include <string>

#include "console/console.h"
#include "core/flight_state.h"
#include "cycle/program.h"
#include "platform/headless/headless_machine.h"

namespace trijet::bench {

// Amsterdam 24 with 30 t of payload and 60 t of fuel, the clock at 7: three engines, brakes on,
// slats and flaps 3, 95 % N1, brakes off with the nosewheel a little left until the heading is
// the runway's, the nose up at V R, the gear up once airborne. At frame 100 it climbs through
// about 800 ft at 240 kt, 2200 ft/min (the state the frame measurements start from), and it
// goes on climbing past 5000 ft by frame 200.
inline constexpr const char* kTakeOffAndClimb =
    "clock 7\n"
    "type S\n"
    "type \"30\" Enter\n"
    "type \"60\" Enter\n"
    "type Space\n"
    "frame 8\n"
    "type 1 Up\n"
    "type 2 Up\n"
    "type 3 Up\n"
    "type B Down\n"
    "type S Down\n"
    "type F Down\n"
    "type F Down\n"
    "type F Down\n"
    "type T Up\n"
    "type T Up\n"
    "type T Up\n"
    "type T Up\n"
    "type T Up\n"
    "type T Up\n"
    "type T Up\n"
    "type B Up\n"
    "type N Left\n"
    "frame 32\n"
    "type N Right\n"
    "frame 50\n"
    "type P Up\n"
    "type P Up\n"
    "frame 66\n"
    "type G Up\n";

// Keeps the state and the console when frame `frame` begins its pacing; then ends the run.
class SnapshotTaker : public FlightWatcher {
public:
    struct Taken {};

    SnapshotTaker(const Console& con, int16_t frame) : con_(con), frame_(frame) {}

    void flightStateMade(const FlightState& state) override { state_ = &state; }
    void framePacing(int16_t frame) override {
        if (frame != frame_ || !state_) return;
        state = *state_;
        console = con_;
        console.machine = &idleMachine();
        throw Taken{};
    }

    FlightState state{};
    Console console;

private:
    const Console& con_;
    int16_t frame_;
    const FlightState* state_ = nullptr;
};

struct FlightSnapshot {
    FlightState state{};
    Console console;  // with the idle machine
};

// The flight of `script` at frame `frame`; nullopt (and `why`) when the script ends or fails
// first.
inline std::optional<FlightSnapshot> snapshotAt(const char* script, int16_t frame, std::string* why = nullptr) {
    Console con;
    FlightWatchers watchers;
    // The script goes on to the frame, where the snapshot ends the run.
    const std::string text = std::string(script) + "frame " + std::to_string(frame) + "\n";
    std::string err;
    std::optional<FlightSnapshot> taken;
    runHeadless(con, watchers, text, TextSink{}, stringSink(err), [&] {
        SnapshotTaker taker(con, frame);
        try {
            runProgram(con, watchers.with(taker));
        } catch (const SnapshotTaker::Taken&) {
            taken = FlightSnapshot{taker.state, taker.console};
        }
        if (taken) throw QuitProgram{0};
    });
    if (!taken && why) *why = "no frame " + std::to_string(frame) + ": " + err;
    return taken;
}

}  // namespace trijet::bench
