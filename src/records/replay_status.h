#pragma once
// The status row of a replay: what the viewer is told, as a value (the page reads its fields) and
// as the row's 80 columns (the terminal shows the text).
#include <string>
#include <vector>

#include "records/replay_timeline.h"

namespace trijet {

enum class ReplayStage {
    Playing,         // the recording plays (or is held)
    TakenOver,       // the viewer has the controls from `frame`
    AtTheEnd,        // the recording has come to its end: its last screen, until a key
    StoppedOnError,  // as at the end, the recording having stopped on an error of its own
    Busy,            // the recording runs unpaced (its first pass, a seek): `word` says how far
};

struct ReplayStatus {
    int speed = 1;
    bool paused = false;
    int frame = 0;      // the flight's own number; 0 before the first frame
    int lastFrame = 0;  // of the flight at hand
    std::vector<int> touchdowns;  // frames of the flight at hand
    std::string word;   // said instead of the keys typed
    std::string typed;  // the keys the recording has typed, newest last
    FrameIndex index = 0;  // of the frame shown
    ReplayStage stage = ReplayStage::Playing;
};

// Exactly 80 columns while playing: the frame, the speed, "paused", the touchdowns, the word or
// the keys typed, and the viewer's keys; a line of its own at a stage past playing.
std::string replayStatus(const ReplayStatus& status);

// The same for the page: {"text":..., "stage":"playing", "paused":false, "speed":1, "frame":...,
// "lastFrame":..., "index":..., "word":...}.
std::string replayStatusJson(const ReplayStatus& status);

// The tape's oldest keys go, a whole word at a time, until it is at most `width` long.
void keepNewest(std::string& tape, std::size_t width);

}  // namespace trijet
