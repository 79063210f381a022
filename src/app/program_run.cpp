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
    for (RecordFile* file : {outputs.record, outputs.kept}) {
        if (file) file->rewind();
    }
    if (outputs.inMemory) outputs.inMemory->rewind();
    if (outputs.debrief) *outputs.debrief = DebriefWatcher{};
    std::optional<RecordingMachine> recorder;
    if (outputs.record || outputs.kept || outputs.inMemory) {
        // One recorder, its lines to each: they are the same recording.
        recorder.emplace(*con.machine, con.keyboard, [&outputs](std::string_view line) {
            for (RecordFile* file : {outputs.record, outputs.kept}) {
                if (file) file->writeLine(line);
            }
            if (outputs.inMemory) outputs.inMemory->writeLine(line);
        });
    }
    RecordingMachine* recording = recorder ? &*recorder : nullptr;
    RecordingMachine* unasked = nullptr;
    const Installed offered(outputs.recorder ? *outputs.recorder : unasked, recording);
    const Installed machine(con.machine, recording ? recording : con.machine);
    runProgram(con, machineSide.after({outputs.log, recording, outputs.debrief}));
}

}  // namespace trijet
