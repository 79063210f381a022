/*
 * Turns a script into a callable that runs any given program on the headless machine, returning
 * its exit status apart from its error text.
 */
#include "app/recording_run.h"

#include <string>
#include <utility>

#include "platform/headless/headless_machine.h"

namespace trijet {

RecordingRun headlessRecording(const Script& script, std::string& problem) {
    // `script` and `problem` are held by reference, so both must outlive the returned callable.
    return [&script, &problem](Console& c, const ProgramOnMachine& program, const RunProgress& progress) {
        FlightWatchers machineSide;
        std::string said;
        const int status =
            runHeadless(c, machineSide, script, TextSink{}, stringSink(said), [&] { program(machineSide); }, progress);
        problem = std::move(said);
        return status;
    };
}

}  // namespace trijet
