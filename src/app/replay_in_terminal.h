#pragma once
#include <ostream>

#include "app/program_run.h"
#include "console/console.h"
#include "cycle/flight_watcher.h"
#include "core/script_format.h"
#include "platform/terminal/terminal_sound.h"
#include "records/replay.h"

namespace trijet {

// trijet --replay: the program run from a recording's script in this terminal, in real time at
// the viewer's speed, with the beeps as `sound` says, from `start`; what the script would print
// goes nowhere. The log and the recording of `outputs` start again with every seek, so that they
// hold the run from its start. Once the viewer takes the controls the flight goes on from this
// terminal's keys as any flight does, told to `pilotSide` too. At the end of the recording the
// last screen stays, with a line saying so, until a key. Returns the exit status as
// runInTerminal does, or 2 for an error in the recording, said on `err` once the terminal is
// given back.
int replayInTerminal(Console& con, const Script& script, SoundMode sound, ReplayStart start, const RunOutputs& outputs,
                     const FlightWatchers& pilotSide, std::ostream& err);

}  // namespace trijet
