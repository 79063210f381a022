#pragma once
// One frame of flight: one simulated second, in 21 steps of fixed order.
#include <optional>

#include "console/console.h"
#include "core/flight_state.h"
#include "core/outcome.h"
#include "cycle/flight_watcher.h"

namespace trijet {

struct FrameResult {
    enum class Kind { Continue, Ended, Restart };
    Kind kind = Kind::Continue;
    std::optional<Outcome> outcome;  // exactly when kind is Ended

    static FrameResult goOn() { return {}; }
    static FrameResult ended(Outcome o) { return {Kind::Ended, o}; }
    static FrameResult restart() { return {Kind::Restart, std::nullopt}; }
};

// `watchers` hear of the frame's pacing.
FrameResult runFrame(FlightState& s, Console& con, const FlightWatchers& watchers);

// Frames until the flight ends (its ending shown) or the restart command, with `watchers` told
// where the flight stands and how it stopped.
void fly(FlightState& s, Console& con, const FlightWatchers& watchers);

// Steps of the frame that belong to the loop itself.
void advanceClock(FlightState& s, TextScreen& screen);  // step 1
void advanceRotor(FlightState& s);                      // step 8
bool commandSectionRuns(const FlightState& s, const KeyboardBuffer& keys);  // step 15

}  // namespace trijet
