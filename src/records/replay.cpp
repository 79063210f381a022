#include "records/replay.h"

#include <algorithm>
#include <utility>

#include "console/installed.h"
#include "records/replay_requests.h"
#include "records/replay_run.h"

namespace trijet {
namespace {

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
    end.recordingStatus = recording(con, [&](const FlightWatchers& recordingSide) {
        ReplayRun run(con, recordingSide, pilotSide, viewer, timeline, choices, target);
        const Installed machine(con.machine, &run);
        try {
            program(FlightWatchers{}.with(run));
        } catch (const AbandonRun&) {
            end.next = run.nextRun();
        } catch (const QuitProgram&) {
            if (!run.viewerQuit()) throw;
            end.viewerQuit = run.viewerQuit();
        }
    });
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
    RecordedRun recorded = recordedRun(con, recording, program);
    const Timeline timeline(std::move(recorded.frames), std::move(recorded.findings));
    ViewerChoices choices;
    const FrameIndex first = start.flightFrame != 0 ? timeline.firstNumbered(start.flightFrame) : start.index;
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
