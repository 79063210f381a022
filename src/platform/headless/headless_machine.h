#pragma once
#include <functional>
#include <string_view>

#include "console/console.h"
#include "console/text_sink.h"
#include "cycle/flight_watcher.h"
#include "core/script_format.h"

namespace trijet {

// Runs `program` headless: virtual time, keys typed as `script` says, screen dumps and shown
// fields on `out`, script errors on `err`. The headless machine is `con`'s machine and one of
// the flight's `watchers` meanwhile (its `frame` and `show` commands follow the flight). Returns
// the exit status (0 at the end of the script, 2 on an error).
//
// `progress`, when given, is told every so often (a thousand calls of the machine: microseconds
// in a menu, milliseconds in flight) the share of the script's waits gone by, 0 to 1; it may end
// the run by throwing QuitProgram, which runHeadless throws on once the program has unwound.
using HeadlessProgress = std::function<void(double done)>;
int runHeadless(Console& con, FlightWatchers& watchers, Script script, const TextSink& out, const TextSink& err,
                const std::function<void()>& program, const HeadlessProgress& progress = {});

// The same, reading the script from its text first.
int runHeadless(Console& con, FlightWatchers& watchers, std::string_view script, const TextSink& out,
                const TextSink& err, const std::function<void()>& program, const HeadlessProgress& progress = {});

}  // namespace trijet
