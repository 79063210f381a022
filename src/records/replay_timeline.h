#pragma once
// The recording's frames as a replay sees them: found by one run of the recording from its start,
// and what the status row and the seeks ask of each flight.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "cycle/flight_watcher.h"

namespace trijet {

// An index into the recording's frames, from 1 (0: before the first), across all its flights.
// A frame of a flight is its own number, as a script's `frame` counts: the two differ once the
// recording holds a second flight, and are kept apart by name.
using FrameIndex = long;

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

struct RecordedFrame {
    int flight = 0;           // 1 for the recording's first flight
    int16_t frame = 0;        // the flight's own frame number
    // This frame's screen is the first to show an arrival on the ground: the arrival came in the
    // frame before (whose screen still shows the aircraft in the air), or in this one when it
    // ends the flight. What the status row's TD names and `t` holds at.
    bool touchdown = false;
    bool flightEnds = false;  // with a verdict, or the restart command
    double share = 0;         // of the recording's time gone by at its pacing, as the progress told
};

// A finding of the debrief, at the frame that first shows it: the frame after the one it is
// about (whose screen is what that frame drew), or that one when it ends the flight, as the
// touchdown's frame is found. What n and p go to.
struct RecordedFinding {
    FrameIndex index = 0;
    int16_t frame = 0;  // the flight's own number of the frame it is about
    std::string what;   // "touchdown sinking faster than 260: 312"
};

struct RecordedRun {
    std::vector<RecordedFrame> frames;
    std::vector<RecordedFinding> findings;  // in the order of their frames
};

// Every frame of a recording, in the order they come, from a run of `program` on it from its
// start, on `con` (whose screen, keyboard and random generator start afresh), telling `progress`
// how far it has come (which may end it by throwing QuitProgram); with the debrief's findings
// mapped to the frames that show them.
RecordedRun recordedRun(Console& con, const RecordingRun& recording, const ProgramOnMachine& program,
                        const RunProgress& progress = {});

class Timeline {
public:
    explicit Timeline(std::vector<RecordedFrame> frames, std::vector<RecordedFinding> findings = {});

    FrameIndex size() const { return static_cast<FrameIndex>(frames_.size()); }
    const std::vector<RecordedFrame>& frames() const { return frames_; }
    const RecordedFrame& at(FrameIndex index) const { return frames_[static_cast<std::size_t>(index - 1)]; }
    FrameIndex clamp(FrameIndex index) const;
    // The first frame of that number, in whichever flight or in flight `flight` when the recording
    // has it; the last (of that flight) when none has the number.
    FrameIndex firstNumbered(int16_t frame, int flight = 0) const;
    FrameIndex firstOfFlight(FrameIndex index) const { return flightOf(index).first; }
    FrameIndex lastOfFlight(FrameIndex index) const { return flightOf(index).last; }
    // The frame that first shows the end of flight `flight`'s frame `frame`: the next of that
    // flight, or its last (the one that ends it); 0 when the timeline has no such flight.
    FrameIndex showing(int flight, int frame) const;
    // The flight's own numbers of its touchdowns.
    std::vector<int> touchdownFrames(FrameIndex index) const;
    // The frame that shows the last touchdown of the recording; none without one.
    std::optional<FrameIndex> lastTouchdown() const;
    const std::vector<RecordedFinding>& findings() const { return findings_; }

private:
    struct Flight {
        FrameIndex first = 0;
        FrameIndex last = 0;
        std::vector<FrameIndex> touchdowns;
    };
    const Flight& flightOf(FrameIndex index) const { return flights_[static_cast<std::size_t>(at(index).flight)]; }

    std::vector<RecordedFrame> frames_;
    std::vector<RecordedFinding> findings_;
    std::vector<Flight> flights_;  // by number; 0 unused
};

}  // namespace trijet
