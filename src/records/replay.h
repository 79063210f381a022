#pragma once
// A recording watched again: the program runs on the recording's own machine (the headless
// machine of its script, which types its keys in virtual time), while the viewer's machine keeps
// real time at the chosen speed, shows the screen, sounds the beeps and takes the viewer's keys:
// Space pauses and resumes, + and - change the speed, . steps one frame while paused, Left and
// Right go 10 frames back and on, Page Up and Page Down 60, Home to the start of the flight, t to
// its last touchdown, c hands the flight to the pilot, q ends.
//
// A seek runs the recording again headless from its start to the frame sought: the program is
// deterministic, so that frame's screen is the very one a script dumps there. Taking the
// controls hands the program, at a frame boundary, from the recording's machine to the viewer's,
// whose keys then reach the program as a pilot's do.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "cycle/flight_watcher.h"

namespace trijet {

inline constexpr std::array kReplaySpeeds{1, 2, 4, 8, 16, 64};

struct ReplayViewer {
    Machine& machine;      // real time, the screen, the sound; the keys typed go to `keys`
    KeyboardBuffer& keys;  // the viewer's keys, never the program's (until the viewer takes over)
    // Where the frame, speed, "paused" and the keys the recording types are told; may be empty.
    std::function<void(const std::string&)> showStatus;
    // A beep without its wait, for the speeds above 1x; may be empty (silent when faster).
    std::function<void()> ring;
    // The replay ends with the recording (a viewer without keys) instead of holding its last
    // screen until a key.
    bool endsWithTheRecording = false;
    // A page's timeline: told the frame shown (an index into the recording's frames, from 1), and
    // asked, whenever a key has come, for a frame the viewer picked there; each may be empty.
    std::function<void(long index)> showFrame = {};
    std::function<std::optional<long>()> frameSought = {};
    // Takes the keys typed so far into `keys` without waiting (a page lets the browser run
    // there); a quit throws QuitProgram. Called about every 50 ms of real time while the
    // recording runs unpaced (its first pass, a seek), which q ends too; may be empty.
    std::function<void()> lookAtKeys = {};
};

// The program run on top of a machine already in `con`, whose watchers (told after the program's
// own) it is given. Each call starts the program afresh.
using ProgramOnMachine = std::function<void(const FlightWatchers& machineSide)>;

// How far a run of the recording has come: the share of its time gone by, 0 to 1. Told every
// so often by the recording's machine; it may end the run by throwing QuitProgram.
using RunProgress = std::function<void(double done)>;

// Runs `program` from the recording's start on the recording's own machine, installed in `con`
// for it, telling `progress` meanwhile; returns 0 at the recording's end, or 2 when an error in
// it stopped it. A quit thrown by `progress` is thrown on once the program has unwound.
using RecordingRun = std::function<int(Console& con, const ProgramOnMachine& program, const RunProgress& progress)>;

// Every frame of a recording, in the order they come, from a run of `program` on it from its
// start, on `con` (whose screen, keyboard and random generator start afresh). With a `viewer`,
// the run answers it as it goes (its keys looked at, q ends it, how far it has come on its
// status row once it takes longer than half a second): the viewer's quit is thrown on as
// QuitProgram.
struct RecordedFrame {
    int flight = 0;        // 1 for the recording's first flight
    int16_t frame = 0;     // the flight's own frame number, as a script's `frame` counts
    bool touchdown = false;  // the aircraft arrived on the ground in this frame
    bool flightEnds = false;  // with a verdict, or the restart command
    double share = 0;  // of the recording's time gone by, as last told to a first pass with a viewer
};
std::vector<RecordedFrame> recordedFrames(Console& con, const RecordingRun& recording,
                                          const ProgramOnMachine& program, const ReplayViewer* viewer = nullptr);

// Where a replay starts: at the first screen, or held at a frame (an index into the recording's
// frames, from 1; beyond the last, the last), there handed to the pilot when `takeOver`.
struct ReplayStart {
    long frame = 0;  // 0: from the start, playing
    bool takeOver = false;
};

// How a replay ended: the status for the command line, and whether the recording stopped on an
// error of its own.
struct ReplayEnd {
    int status = 0;
    bool recordingFailed = false;
};

// The status line of a replay: the frame (the flight's own number and its last), the speed,
// whether it is paused, the touchdowns, a word or the keys just typed, and the viewer's keys;
// exactly 80 columns.
struct ReplayStatus {
    int speed = 1;
    bool paused = false;
    int frame = 0;      // 0 before the first frame
    int lastFrame = 0;  // of the flight at hand
    std::vector<int> touchdowns;  // frames of the flight at hand
    std::string word;   // said instead of the keys typed
    std::string typed;
};
std::string replayStatus(const ReplayStatus& status);

// Plays the recording with `viewer` keeping pace, from `start`, until the viewer ends it (q,
// Ctrl-C, a signal, its terminal gone; or a key once the recording has come to its end) or,
// once the viewer has taken the controls, until the program ends. `program` is run again from
// the start for every seek. `pilotSide` hears the flight from the moment the viewer takes the
// controls (its flight state, its start, then every frame).
ReplayEnd runReplay(Console& con, const RecordingRun& recording, const ReplayViewer& viewer,
                    const FlightWatchers& pilotSide, const ProgramOnMachine& program, ReplayStart start = {});

}  // namespace trijet
