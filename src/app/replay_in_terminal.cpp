/*
 * Joins a headless run of the script to the terminal: the replay is given the recording, the
 * program to run on it, and a viewer that shows status, rings and looks at input through the
 * terminal.
 */
#include "app/replay_in_terminal.h"

#include <string>

#include "app/recording_run.h"
#include "platform/terminal/terminal_machine.h"

namespace trijet {

int replayInTerminal(Console& con, const Script& script, SoundMode sound, ReplayStart start, const RunOutputs& outputs,
                     const FlightWatchers& pilotSide, std::ostream& err) {
    KeyboardBuffer viewerKeys;
    std::string problem;
    const RecordingRun recording = headlessRecording(script, problem);
    const ProgramOnMachine program = [&con, &outputs](const FlightWatchers& machineSide) {
        runProgramWith(con, outputs, machineSide);
    };
    bool failed = false;
    const int status = runInTerminal(
        con, viewerKeys,
        [&](TerminalMachine& terminal) {
            // The empty member is where the browser's viewer supplies a frame picked on its
            // timeline; this one has none to offer.
            const ReplayViewer viewer{terminal,
                                      viewerKeys,
                                      [&terminal](const ReplayStatus& status) { terminal.showStatus(replayStatus(status)); },
                                      [&terminal] { terminal.ring(); },
                                      false,
                                      {},
                                      [&terminal] { terminal.lookAtInput(); }};
            const ReplayEnd end = runReplay(con, recording, viewer, pilotSide, program, start);
            failed = end.recordingFailed;
            return end.status;
        },
        sound);
    // Each headless run overwrites `problem`, so `failed`, carried out of the callback, decides
    // whether its text is told.
    if (failed) err << problem;
    return status;
}

}  // namespace trijet
