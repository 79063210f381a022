#pragma once
// A program run with one of the records watching it, for the records' own tests; the program
// itself wires them through runProgramWith (app/program_run).
#include <functional>
#include <string_view>

#include "console/installed.h"
#include "records/flight_log.h"
#include "records/recording.h"

namespace trijet {

// Runs `program` with the machine that `con` has wrapped in a RecordingMachine that writes to
// `file`, and that recorder among the flight's watchers.
inline void runRecorded(Console& con, FlightWatchers& watchers, RecordFile& file,
                        const std::function<void()>& program) {
    RecordingMachine recorder(*con.machine, con.keyboard, [&file](std::string_view line) { file.writeLine(line); });
    const Installed machine(con.machine, &recorder);
    const Installed watching(watchers, watchers.with(recorder));
    program();
}

// Runs `program` with `log` among the flight's watchers, the log emptied first.
inline void runWithFlightLog(FlightWatchers& watchers, FlightLog& log, const std::function<void()>& program) {
    log.start();
    const Installed logging(watchers, watchers.with(log));
    program();
}

}  // namespace trijet
