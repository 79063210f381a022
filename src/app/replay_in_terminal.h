#pragma once
#include <functional>
#include <ostream>

#include "console/console.h"
#include "cycle/flight_watcher.h"
#include "core/script_format.h"
#include "platform/terminal/terminal_sound.h"

namespace trijet {

// trijet --replay: `program` run from a recording's script in this terminal, in real time at the
// viewer's speed, with the beeps as `sound` says; what the script would print goes nowhere. At the
// end of the recording the last screen stays, with a line saying so, until a key. Returns the
// exit status as runInTerminal does, or 2 for an error in the recording, said on `err` once the
// terminal is given back.
int replayInTerminal(Console& con, FlightWatchers& watchers, Script script, SoundMode sound,
                     const std::function<void()>& program, std::ostream& err);

}  // namespace trijet
