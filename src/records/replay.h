#pragma once
// A recording watched again: the program runs on the recording's own machine (the headless
// machine of its script, which types its keys in virtual time), while the viewer's machine keeps
// real time at the chosen speed, shows the screen, sounds the beeps and takes the viewer's keys
// (records/replay_keys: the table of them).
//
// A seek runs the recording again headless from its start to the frame sought: the program is
// deterministic, so that frame's screen is the very one a script dumps there. Taking the
// controls hands the program, at a frame boundary, from the recording's machine to the viewer's,
// whose keys then reach the program as a pilot's do.
//
// The rooms: replay_timeline (the recording's frames), replay_status (the status row),
// replay_keys and replay_requests (the viewer's keys and what they ask), replay_run (one run of
// the recording: the program's machine and a watcher), and here the driver, which runs the
// recording again for every seek.
#include <functional>
#include <optional>

#include "console/console.h"
#include "cycle/flight_watcher.h"
#include "records/replay_status.h"
#include "records/replay_timeline.h"

namespace trijet {

struct ReplayViewer {
    Machine& machine;      // real time, the screen, the sound; the keys typed go to `keys`
    KeyboardBuffer& keys;  // the viewer's keys, never the program's (until the viewer takes over)
    // Told the replay's status whenever it changes (the terminal shows replayStatus(status), the
    // page its fields); may be empty.
    std::function<void(const ReplayStatus&)> showStatus;
    // A beep without its wait, for the speeds above 1x; may be empty (silent when faster).
    std::function<void()> ring;
    // The replay ends with the recording (a viewer without keys) instead of holding its last
    // screen until a key.
    bool endsWithTheRecording = false;
    // A page's timeline: asked, whenever the viewer's machine returns, for a frame the viewer
    // picked there; may be empty.
    std::function<std::optional<FrameIndex>()> frameSought = {};
    // Takes the keys typed so far into `keys` without waiting (a page lets the browser run
    // there); a quit throws QuitProgram. Called about every 50 ms of real time while the
    // recording runs unpaced (its first pass, a seek), which q ends too; may be empty.
    std::function<void()> lookAtKeys = {};
    // Told the recording's frames once its first pass has found them (a page's timeline); may be
    // empty.
    std::function<void(const Timeline&)> showTimeline = {};
};

// Where a replay starts: at the first screen, or held at a frame (beyond the last, the last),
// there handed to the pilot when `takeOver`.
struct ReplayStart {
    FrameIndex index = 0;  // 0: from the start, playing
    bool takeOver = false;
    // Instead of `index`, when not 0: the first frame the recording numbers so (a flight's own
    // number, as a link gives it); the last when no flight reaches it.
    int16_t flightFrame = 0;
    // With `flightFrame`, when not 0: in this flight of the recording (1 its first), as the page's
    // "Fly it again" asks; the flight's last frame when it does not reach that one.
    int flight = 0;
};

// How a replay ended: the status for the command line, and whether the recording stopped on an
// error of its own.
struct ReplayEnd {
    int status = 0;
    bool recordingFailed = false;
};

// Plays the recording with `viewer` keeping pace, from `start`, until the viewer ends it (q,
// Ctrl-C, a signal, its terminal gone; or a key once the recording has come to its end) or,
// once the viewer has taken the controls, until the program ends. `program` is run again from
// the start for every seek, and each seek holds there, paused. `pilotSide` hears the flight from
// the moment the viewer takes the controls (its flight state, its start, then every frame).
ReplayEnd runReplay(Console& con, const RecordingRun& recording, const ReplayViewer& viewer,
                    const FlightWatchers& pilotSide, const ProgramOnMachine& program, ReplayStart start = {});

}  // namespace trijet
