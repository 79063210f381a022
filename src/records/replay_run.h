#pragma once
// One run of a recording from its start, as a replay plays it: the program's machine (the
// recording's own, paced by the viewer's, until the viewer takes the controls and the viewer's
// runs it) and one of the flight's watchers (it counts the frames, and tells the pilot's side
// from the take-over on).
#include <optional>

#include "console/console.h"
#include "cycle/flight_watcher.h"
#include "records/replay.h"
#include "records/replay_requests.h"

namespace trijet {

// How a run ended, when not with the recording's end: the viewer asked for another run (a seek)
// or ended the replay.
struct RunAbandoned {
    FrameIndex index = 0;
    bool takeOver = false;
};

class ReplayRun final : public Machine, public FlightWatcher {
public:
    ReplayRun(Console& con, const FlightWatchers& recordingSide, const FlightWatchers& pilotSide,
              const ReplayViewer& viewer, const Timeline& timeline, ViewerChoices& choices, RunAbandoned target);

    void wait(long passes) override;
    void poll() override;
    void waitForKey() override;
    void tone() override;
    void showCursor(bool visible) override;
    int secondsOfDay() override;

    void flightStateMade(const FlightState& state) override;
    void flightStarted() override;
    void framePacing(int16_t frame) override;
    void frameEnded() override { side().frameEnded(); }
    void flightEnded(std::optional<Outcome> outcome) override;
    void flightQuit() override { side().flightQuit(); }

    // Once the program has unwound: the run the viewer asked for instead (AbandonRun), or the
    // viewer's end of the replay (QuitProgram).
    const std::optional<RunAbandoned>& nextRun() const { return nextRun_; }
    const std::optional<QuitProgram>& viewerQuit() const { return viewerQuit_; }

    bool seeking() const { return seeking_; }
    // How far the seek has come, `done` of the recording's time gone by: by the time the first
    // pass told for the frame sought, else by the frames passed.
    double seekDone(double done) const;
    const RunAbandoned& target() const { return target_; }

private:
    enum class Turn { Seeking, Recording, Pilot };
    Turn turn();
    const FlightWatchers& side() const { return takenOver_ ? pilotSide_ : recordingSide_; }

    template <class Call>
    void played(Call call);
    template <class Call>
    void piloted(Call call);
    template <class Call>
    void fromViewer(Call call);

    void keepPace(long passes, bool beep);
    void holdWhilePaused();
    void takeViewerKeys();
    void carryOut(const ViewerRequest& request);
    [[noreturn]] void abandonFor(RunAbandoned next);
    [[noreturn]] void stopForViewer(QuitProgram quit);
    void askToTakeOver();
    void takeOver();
    void noteTyped(PcKey key);
    void showStatus();

    Machine& recording_;
    KeyboardBuffer& programKeys_;
    const FlightWatchers& recordingSide_;
    const FlightWatchers& pilotSide_;
    const ReplayViewer& viewer_;
    const Timeline& timeline_;
    ViewerChoices& choices_;
    const RunAbandoned target_;

    const FlightState* state_ = nullptr;
    FrameIndex index_ = 0;  // of the frame whose pacing came last
    bool seeking_ = target_.index > 0;
    bool atPacing_ = false;  // no call of the recording's machine since that pacing
    bool inFlight_ = false;
    bool takeOverPending_ = false;
    bool takenOver_ = false;
    long owed_ = 0;  // passes not yet paced, fewer than the speed: kept for the next wait
    std::optional<RunAbandoned> nextRun_;
    std::optional<QuitProgram> viewerQuit_;
};

}  // namespace trijet
