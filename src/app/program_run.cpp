#include "app/program_run.h"

#include <optional>
#include <string_view>

#include "console/installed.h"
#include "cycle/program.h"

namespace trijet {

void runProgramWith(Console& con, const RunOutputs& outputs, const FlightWatchers& machineSide) {
    // Both start empty: a run refused before this point leaves them as they were, and a replay's
    // seek, which runs the program again from its start, writes them again from theirs.
    if (outputs.log) outputs.log->start();
    if (outputs.record) outputs.record->rewind();
    std::optional<RecordingMachine> recorder;
    if (outputs.record) {
        recorder.emplace(*con.machine, con.keyboard,
                         [file = outputs.record](std::string_view line) { file->writeLine(line); });
    }
    RecordingMachine* recording = recorder ? &*recorder : nullptr;
    RecordingMachine* unasked = nullptr;
    const Installed offered(outputs.recorder ? *outputs.recorder : unasked, recording);
    const Installed machine(con.machine, recording ? recording : con.machine);
    runProgram(con, machineSide.after({outputs.log, recording}));
}

}  // namespace trijet
