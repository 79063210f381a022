#pragma once
// A recording watched again: the program runs on the recording's own machine (the headless
// machine of its script, which types its keys in virtual time), while the viewer's machine keeps
// real time at the chosen speed, shows the screen, sounds the beeps and takes the viewer's keys:
// Space pauses and resumes, + and - change the speed, . steps one frame while paused, q ends.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "console/console.h"
#include "cycle/flight_watcher.h"

namespace trijet {

inline constexpr std::array kReplaySpeeds{1, 2, 4, 8, 16, 64};

struct ReplayViewer {
    Machine& machine;      // real time, the screen, the sound; the keys typed go to `keys`
    KeyboardBuffer& keys;  // the viewer's keys, never the program's
    // Where the speed, "paused" and the keys the recording types are told; may be empty.
    std::function<void(const std::string&)> showStatus;
    // A beep without its wait, for the speeds above 1x; may be empty (silent when faster).
    std::function<void()> ring;
};

// The status line of a replay: its speed, whether it is paused, the keys just typed, and the
// viewer's keys; at most 80 columns.
std::string replayStatus(int speed, bool paused, const std::string& typed);

// Runs `program` on `con`'s machine (the recording's) with `viewer` keeping pace. Returns when the
// program does; a quit of the recording's machine (its end, an error in it) passes through.
// Returns the quit that came from the viewer instead (q, Ctrl-C, a signal, its terminal gone),
// having stopped the program for it.
std::optional<QuitProgram> runReplay(Console& con, FlightWatchers& watchers, const ReplayViewer& viewer,
                                     const std::function<void()>& program);

}  // namespace trijet
