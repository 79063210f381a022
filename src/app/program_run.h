#pragma once
// One run of the program, put together in one place: the machine it runs on (the terminal's, a
// script's, or a replay's over the recording's), the recording around that machine, and the
// flight's watchers in the order they are told.
#include "console/console.h"
#include "cycle/flight_watcher.h"
#include "records/debrief.h"
#include "records/flight_log.h"
#include "records/recording.h"

namespace trijet {

// What a run writes down besides the screen, as the command line asks; each may be absent.
struct RunOutputs {
    FlightLog* log = nullptr;       // --log
    RecordFile* record = nullptr;   // --record
    // Pointed at the recorder while the run lasts, for one that asks how the recording would end
    // at this moment (the page's download).
    RecordingMachine** recorder = nullptr;
    RecordFile* kept = nullptr;     // the session kept in the data folder: the same lines
    // The whole run debriefed, as a replay of its recording finds it (started afresh with it).
    DebriefWatcher* debrief = nullptr;
    RecordInMemory* inMemory = nullptr;  // the page's, which has no files: the same lines again
};

// Runs the program on the machine in `con`, which the recording (when asked for) wraps to note
// when each key arrived; the log and the recording start from their beginning. Each flight is told, in this order, to the log, to the recording, then
// to `machineSide` (the machine's own watchers and the session's): the machine, last, may end
// the run at a flight's end (a script's `frame` that can no longer come) once the others have
// written that end down. Ends as the program does, by the machine's QuitProgram.
[[noreturn]] void runProgramWith(Console& con, const RunOutputs& outputs, const FlightWatchers& machineSide);

}  // namespace trijet
