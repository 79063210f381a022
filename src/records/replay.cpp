#include "records/replay.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>
#include <utility>

#include "console/installed.h"
#include "records/replay_keys.h"
#include "records/replay_requests.h"
#include "records/replay_run.h"

namespace trijet {
namespace {

// "Reading the recording: 42%"
std::string sayDone(std::string said, double done) {
    const long percent = std::clamp(std::lround(std::floor(done * 100)), 0L, 100L);
    return said.append(": ").append(std::to_string(percent)).append("%");
}

// A run of the recording that the viewer waits through unpaced (the first pass, a seek): every
// 50 ms of real time the viewer's keys are looked at, and q ends it as Ctrl-C and the quit
// signals do; from half a second on the status row says how far it has come.
class Answering {
public:
    explicit Answering(const ReplayViewer& viewer) : viewer_(viewer), start_(Clock::now()), looked_(start_) {}

    // Throws QuitProgram when the viewer quits; `said` gives the status row's words.
    template <class Said>
    void look(const Said& said) {
        const Clock::time_point now = Clock::now();
        if (now - looked_ < std::chrono::milliseconds(50)) return;
        looked_ = now;
        if (viewer_.lookAtKeys) viewer_.lookAtKeys();
        quitOnQ(viewer_.keys);
        if (now - start_ < std::chrono::milliseconds(500) || !viewer_.showStatus) return;
        ReplayStatus status;
        status.stage = ReplayStage::Busy;
        status.word = said();
        viewer_.showStatus(status);
    }

private:
    // The monotonic clock itself: libc++'s steady_clock reports a failing clock by throwing
    // system_error, whose messages bring the C library's printf into the page.
    struct Clock {
        using time_point = std::chrono::nanoseconds;
        static time_point now() {
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
        }
    };

    // The other keys stay, in their order, for the replay to take once it plays.
    static void quitOnQ(KeyboardBuffer& keys) {
        std::vector<PcKey> kept;
        bool quit = false;
        uint8_t character = 0, scanCode = 0;
        while (keys.takeKey(character, scanCode)) {
            const ReplayKey* row = replayKeyFor(PcKey{character, scanCode});
            if (row && row->action == ReplayAction::Quit) quit = true;
            kept.push_back({character, scanCode});
        }
        if (quit) throw QuitProgram{0};
        for (const PcKey key : kept) keys.appendKey(key.character, key.scanCode);
    }

    const ReplayViewer& viewer_;
    Clock::time_point start_;
    Clock::time_point looked_;
};

// How one run of the recording ended.
struct RunEnd {
    std::optional<RunAbandoned> next;      // the viewer seeks: run again
    std::optional<QuitProgram> viewerQuit;  // the viewer, or the pilot's program, ended it
    int recordingStatus = 0;               // otherwise the recording came to its end
};

RunEnd runOnce(Console& con, const RecordingRun& recording, const ReplayViewer& viewer, const Timeline& timeline,
               ViewerChoices& choices, const FlightWatchers& pilotSide, const ProgramOnMachine& program,
               RunAbandoned target) {
    // Each run starts from the program's first state, as the recording did.
    con.screen = TextScreen{};
    con.keyboard = KeyboardBuffer{};
    con.random = RandomGenerator{};
    RunEnd end;
    // A seek answers the viewer until it gets there.
    const ReplayRun* running = nullptr;
    Answering answering(viewer);
    const RunProgress progress = [&](double done) {
        if (running == nullptr || !running->seeking()) return;
        answering.look([&] {
            std::string said = "Going to frame ";
            said.append(std::to_string(timeline.at(running->target().index).frame));
            return sayDone(said, running->seekDone(done));
        });
    };
    try {
        end.recordingStatus = recording(
            con,
            [&](const FlightWatchers& recordingSide) {
                ReplayRun run(con, recordingSide, pilotSide, viewer, timeline, choices, target);
                running = &run;
                const Installed machine(con.machine, &run);
                try {
                    program(FlightWatchers{}.with(run));
                } catch (const AbandonRun&) {
                    end.next = run.nextRun();
                } catch (const QuitProgram&) {
                    running = nullptr;
                    if (!run.viewerQuit()) throw;
                    end.viewerQuit = run.viewerQuit();
                }
                running = nullptr;
            },
            target.index > 0 ? progress : RunProgress{});
    } catch (const QuitProgram& quit) {
        end.viewerQuit = quit;  // from the seek's answering
    }
    return end;
}

// The recording has come to its end, its last screen showing: a seek runs it again, c there
// takes the controls at its last frame when its flight had not ended, any other key ends.
std::optional<RunAbandoned> afterTheEnd(const ReplayViewer& viewer, const Timeline& timeline, int status,
                                        ViewerChoices& choices, ReplayEnd& end) {
    using Kind = ViewerRequest::Kind;
    const FrameIndex last = timeline.size();
    ReplayStatus said;
    said.stage = status == 0 ? ReplayStage::AtTheEnd : ReplayStage::StoppedOnError;
    said.index = last;
    viewer.keys.flushKeyboard();
    for (;;) {
        if (viewer.showStatus) viewer.showStatus(said);
        try {
            viewer.machine.waitForKey();
        } catch (const QuitProgram& quit) {
            end.status = quit.status;
            return std::nullopt;
        }
        ViewerRequest request;
        uint8_t character = 0, scanCode = 0;
        if (const std::optional<FrameIndex> index = viewer.frameSought ? viewer.frameSought() : std::nullopt) {
            request = seekRequest(*index, timeline, choices);
        } else if (viewer.keys.takeKey(character, scanCode)) {
            request = requestFor(PcKey{character, scanCode}, last, timeline, choices);
        } else {
            continue;
        }
        said.word = choices.word;
        if (request.kind == Kind::Seek) return RunAbandoned{request.index, false};
        if (request.kind == Kind::TakeControls) {
            if (status == 0 && last > 0 && !timeline.at(last).flightEnds) return RunAbandoned{last, true};
            said.word = "no flight to take over";
            continue;
        }
        if (!said.word.empty()) continue;  // a seek with no frame to go to
        end.status = status;
        end.recordingFailed = status != 0;
        return std::nullopt;
    }
}

}  // namespace

ReplayEnd runReplay(Console& con, const RecordingRun& recording, const ReplayViewer& viewer,
                    const FlightWatchers& pilotSide, const ProgramOnMachine& program, ReplayStart start) {
    RecordedRun recorded;
    try {
        Answering answering(viewer);
        recorded = recordedRun(con, recording, program, [&answering](double done) {
            answering.look([done] { return sayDone("Reading the recording", done); });
        });
    } catch (const QuitProgram& quit) {
        return ReplayEnd{quit.status, false};
    }
    const Timeline timeline(std::move(recorded.frames), std::move(recorded.findings));
    if (viewer.showTimeline) viewer.showTimeline(timeline);
    ViewerChoices choices;
    const FrameIndex first = start.flightFrame != 0 ? timeline.firstNumbered(start.flightFrame, start.flight) : start.index;
    RunAbandoned target{std::min(first, timeline.size()), start.takeOver};
    for (;;) {
        // A run to a frame holds there, unless it hands the controls over.
        if (target.index > 0) {
            choices.paused = !target.takeOver;
            choices.stepping = false;
        }
        const RunEnd run = runOnce(con, recording, viewer, timeline, choices, pilotSide, program, target);
        if (run.next) {
            target = *run.next;
            continue;
        }
        if (run.viewerQuit) return ReplayEnd{run.viewerQuit->status, false};
        if (viewer.endsWithTheRecording) return ReplayEnd{run.recordingStatus, run.recordingStatus != 0};
        ReplayEnd end;
        const std::optional<RunAbandoned> next = afterTheEnd(viewer, timeline, run.recordingStatus, choices, end);
        if (!next) return end;
        target = *next;
        choices.typed.clear();
    }
}

}  // namespace trijet
