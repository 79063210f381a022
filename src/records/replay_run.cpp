#include "records/replay_run.h"

#include <algorithm>
#include <string_view>

#include "core/flight_state.h"
#include "core/script_format.h"

namespace trijet {
namespace {

constexpr long kPassesPerSlice = kPassesPerSecond / 10;  // at 1x
constexpr std::size_t kTapeWidth = 80;

}  // namespace

ReplayRun::ReplayRun(Console& con, const FlightWatchers& recordingSide, const FlightWatchers& pilotSide,
                     const ReplayViewer& viewer, const Timeline& timeline, ViewerChoices& choices,
                     RunAbandoned target)
    : recording_(*con.machine),
      programKeys_(con.keyboard),
      recordingSide_(recordingSide),
      pilotSide_(pilotSide),
      viewer_(viewer),
      timeline_(timeline),
      choices_(choices),
      target_(target) {}

void ReplayRun::wait(long passes) {
    switch (turn()) {
        case Turn::Seeking: recording_.wait(passes); return;
        case Turn::Recording: played([&] { recording_.wait(passes); }); keepPace(passes, false); return;
        case Turn::Pilot: piloted([&] { viewer_.machine.wait(passes); }); return;
    }
}

void ReplayRun::poll() {
    switch (turn()) {
        case Turn::Seeking: recording_.poll(); return;
        case Turn::Recording: played([&] { recording_.poll(); }); keepPace(kPassesPerPoll, false); return;
        case Turn::Pilot: piloted([&] { viewer_.machine.poll(); }); return;
    }
}

void ReplayRun::waitForKey() {
    switch (turn()) {
        case Turn::Seeking: recording_.waitForKey(); return;
        case Turn::Recording:
            played([&] { recording_.waitForKey(); });
            keepPace(kPassesPerPoll, false);
            return;
        case Turn::Pilot: piloted([&] { viewer_.machine.waitForKey(); }); return;
    }
}

void ReplayRun::tone() {
    switch (turn()) {
        case Turn::Seeking: recording_.tone(); return;
        case Turn::Recording: played([&] { recording_.tone(); }); keepPace(kPassesPerTone, true); return;
        case Turn::Pilot: piloted([&] { viewer_.machine.tone(); }); return;
    }
}

void ReplayRun::showCursor(bool visible) {
    if (!takenOver_) recording_.showCursor(visible);
    fromViewer([&] { viewer_.machine.showCursor(visible); });
}

int ReplayRun::secondsOfDay() {
    if (!takenOver_) return recording_.secondsOfDay();
    int seconds = 0;
    fromViewer([&] { seconds = viewer_.machine.secondsOfDay(); });
    return seconds;
}

double ReplayRun::seekDone(double done) const {
    const RecordedFrame& sought = timeline_.at(target_.index);
    return sought.share > 0 ? done / sought.share
                            : static_cast<double>(index_) / static_cast<double>(target_.index);
}

void ReplayRun::flightStateMade(const FlightState& state) {
    state_ = &state;
    side().flightStateMade(state);
}

void ReplayRun::flightStarted() {
    inFlight_ = true;
    side().flightStarted();
}

void ReplayRun::framePacing(int16_t frame) {
    ++index_;
    atPacing_ = true;
    if (seeking_ && index_ >= target_.index) {
        seeking_ = false;
        if (target_.takeOver) takeOver();
    } else if (choices_.stepping) {
        choices_.stepping = false;
        choices_.paused = true;
    }
    if (takeOverPending_) takeOver();
    side().framePacing(frame);
}

void ReplayRun::flightEnded(std::optional<Outcome> outcome) {
    inFlight_ = false;
    if (takeOverPending_) {
        // It ended in the frame that was to be handed over: nothing is left to take.
        takeOverPending_ = false;
        choices_.word = "no flight to take over";
    }
    side().flightEnded(outcome);
}

// Whose machine runs this call: the recording's, straight on while seeking, else once the
// viewer lets it; or the pilot's, once taken over (which a key during a pause may do).
ReplayRun::Turn ReplayRun::turn() {
    if (seeking_) return Turn::Seeking;
    holdWhilePaused();
    return takenOver_ ? Turn::Pilot : Turn::Recording;
}

// The recording's machine takes its turn: its keys reach the program's buffer, and the tape.
template <class Call>
void ReplayRun::played(Call call) {
    atPacing_ = false;
    const uint8_t tail = programKeys_.tail();
    call();
    for (const PcKey key : programKeys_.keysSince(tail)) noteTyped(key);
}

// The pilot's machine runs the call; the keys it took reach the program as they do in flight.
template <class Call>
void ReplayRun::piloted(Call call) {
    fromViewer(call);
    uint8_t character = 0, scanCode = 0;
    while (viewer_.keys.takeKey(character, scanCode)) programKeys_.appendKey(character, scanCode);
}

// A quit from the viewer's side ends the replay, not just the recording's run: noted, for the
// driver to tell once the program has unwound.
template <class Call>
void ReplayRun::fromViewer(Call call) {
    try {
        call();
    } catch (const QuitProgram& quit) {
        stopForViewer(quit);
    }
}

// The viewer's machine lets the real time of `passes` go by at the speed chosen (a beep sounds
// with its own time only at 1x), in slices of a tenth of a second of real time, so that the
// viewer's keys are taken and a pause holds at once.
void ReplayRun::keepPace(long passes, bool beep) {
    showStatus();
    const int speed = replaySpeed(choices_);
    if (beep && speed == 1) {
        fromViewer([&] { viewer_.machine.tone(); });
        takeViewerKeys();
        holdWhilePaused();
        return;
    }
    if (beep && viewer_.ring) viewer_.ring();
    for (long left = std::max(passes, 0L);;) {
        const int pace = replaySpeed(choices_);
        const long slice = std::min(left, kPassesPerSlice * pace);
        left -= slice;
        owed_ += slice;
        const long now = owed_ / pace;
        owed_ -= now * pace;
        fromViewer([&] { viewer_.machine.wait(now); });
        takeViewerKeys();
        holdWhilePaused();
        if (left == 0) return;
    }
}

void ReplayRun::holdWhilePaused() {
    while (choices_.paused && !takenOver_) {
        showStatus();
        fromViewer([&] { viewer_.machine.waitForKey(); });
        takeViewerKeys();
    }
}

void ReplayRun::takeViewerKeys() {
    uint8_t character = 0, scanCode = 0;
    while (!takenOver_ && viewer_.keys.takeKey(character, scanCode)) {
        carryOut(requestFor(PcKey{character, scanCode}, index_, timeline_, choices_));
    }
    if (!takenOver_ && viewer_.frameSought) {
        if (const std::optional<FrameIndex> index = viewer_.frameSought()) {
            carryOut(seekRequest(*index, timeline_, choices_));
        }
    }
    if (!takenOver_) showStatus();
}

void ReplayRun::carryOut(const ViewerRequest& request) {
    using Kind = ViewerRequest::Kind;
    switch (request.kind) {
        case Kind::Nothing:
        case Kind::Unknown: return;
        case Kind::SpeedChanged: owed_ = 0; return;
        case Kind::TakeControls: askToTakeOver(); return;
        case Kind::Seek: abandonFor(RunAbandoned{request.index, false});
        case Kind::Quit: stopForViewer(QuitProgram{0});
    }
}

// The one place a seek leaves the running program: it unwinds to the driver, which runs the
// recording again to the frame.
void ReplayRun::abandonFor(RunAbandoned next) {
    choices_.typed.clear();
    nextRun_ = next;
    throw AbandonRun{};
}

void ReplayRun::stopForViewer(QuitProgram quit) {
    viewerQuit_ = quit;
    throw quit;
}

// At a frame's pacing, now; between, at the next one, playing on to it.
void ReplayRun::askToTakeOver() {
    if (!inFlight_) {
        choices_.word = "no flight to take over";
        return;
    }
    if (atPacing_) {
        takeOver();
        return;
    }
    takeOverPending_ = true;
    choices_.paused = false;
    choices_.stepping = false;
    choices_.word = "the controls at the next frame";
}

void ReplayRun::takeOver() {
    takeOverPending_ = false;
    takenOver_ = true;
    choices_.paused = false;
    choices_.stepping = false;
    pilotSide_.flightStateMade(*state_);
    pilotSide_.flightStarted();
    if (!viewer_.showStatus) return;
    ReplayStatus status;
    status.stage = ReplayStage::TakenOver;
    status.frame = index_ > 0 ? timeline_.at(index_).frame : 0;
    status.index = index_;
    viewer_.showStatus(status);
}

void ReplayRun::noteTyped(PcKey key) {
    const std::string word = scriptWordForKey(key);
    std::string& typed = choices_.typed;
    if (!typed.empty()) typed.push_back(' ');
    typed.append(word.empty() ? std::string_view("?") : std::string_view(word));
    keepNewest(typed, kTapeWidth);
}

void ReplayRun::showStatus() {
    if (!viewer_.showStatus) return;
    ReplayStatus status{replaySpeed(choices_), choices_.paused, 0, 0, {}, choices_.word, choices_.typed};
    status.index = index_;
    if (index_ > 0) {
        status.frame = timeline_.at(index_).frame;
        status.lastFrame = timeline_.at(timeline_.lastOfFlight(index_)).frame;
        status.touchdowns = timeline_.touchdownFrames(index_);
    }
    viewer_.showStatus(status);
}

}  // namespace trijet
