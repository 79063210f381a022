#include "app/recording_run.h"

#include <ostream>
#include <sstream>

#include "platform/headless/headless_machine.h"

namespace trijet {

RecordingRun headlessRecording(const Script& script, std::string& problem) {
    return [&script, &problem](Console& c, const ProgramOnMachine& program, const RunProgress& progress) {
        FlightWatchers machineSide;
        std::ostream nowhere(nullptr);
        std::ostringstream said;
        const int status = runHeadless(c, machineSide, script, nowhere, said, [&] { program(machineSide); }, progress);
        problem = said.str();
        return status;
    };
}

}  // namespace trijet
