#pragma once
#include <functional>
#include <iosfwd>

#include "console/console.h"
#include "cycle/flight_watcher.h"
#include "core/script_format.h"

namespace trijet {

// Runs `program` headless: virtual time, keys typed as `script` says, screen dumps and shown
// fields on `out`, script errors on `err`. The headless machine is `con`'s machine and one of
// the flight's `watchers` meanwhile (its `frame` and `show` commands follow the flight). Returns
// the exit status (0 at the end of the script, 2 on an error).
int runHeadless(Console& con, FlightWatchers& watchers, Script script, std::ostream& out, std::ostream& err,
                const std::function<void()>& program);

// The same, reading the script from `in` first.
int runHeadless(Console& con, FlightWatchers& watchers, std::istream& script, std::ostream& out,
                std::ostream& err, const std::function<void()>& program);

}  // namespace trijet
