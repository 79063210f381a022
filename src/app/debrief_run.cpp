#include "app/debrief_run.h"

#include <ostream>
#include <sstream>

#include "app/program_run.h"
#include "console/console.h"
#include "console/text_limits.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script_file.h"
#include "records/debrief.h"

namespace trijet {

int debriefRecording(const char* path, std::ostream& out, std::ostream& err) {
    Script script;
    try {
        script = readScriptFile(path).script;
    } catch (const ScriptFileError& e) {
        err << "trijet: " << e.what << "\n";
        return 2;
    } catch (const ScriptError& e) {
        err << scriptErrorText(e);
        return 2;
    }
    Console con;
    DebriefWatcher debrief;
    FlightWatchers watchers = FlightWatchers{}.with(debrief);
    // The dumps and shown fields of the script are not what was asked for.
    std::ostringstream unprinted;
    unprinted.setstate(std::ios::badbit);
    const int status = runHeadless(con, watchers, std::move(script), unprinted, err,
                                   [&] { runProgramWith(con, RunOutputs{}, watchers); });
    if (status != 0) return status;
    if (debrief.debriefs().empty()) {
        out << "no landing to debrief in " << visibleName(path) << "\n";
        return 0;
    }
    for (const Debrief& d : debrief.debriefs()) out << debriefText(d);
    return 0;
}

}  // namespace trijet
