/*
 * Reads a script, runs the program on it headless with two watchers attached, and prints what they
 * gathered once the run is over. A script that cannot be read ends before the run, and a failed
 * run ends before any debrief or card.
 */
#include "app/debrief_run.h"

#include <fstream>
#include <ostream>

#include "app/program_run.h"
#include "console/console.h"
#include "console/stream_sink.h"
#include "console/text_limits.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script_file.h"
#include "records/debrief.h"
#include "records/landing_card.h"
#include "records/landing_trail.h"

namespace trijet {

namespace {

// An empty drawing returns before the file is opened, so a card already at that path is not
// truncated.
int writeCard(const char* cardPath, const std::string& svg, std::ostream& err) {
    if (svg.empty()) {
        err << "trijet: no landing to draw a card of: " << visibleName(cardPath) << " not written\n";
        return 2;
    }
    std::ofstream card(cardPath, std::ios::binary | std::ios::trunc);
    card << svg;
    // Closing flushes what is still buffered, so the one test below catches a failed open, write
    // or flush, such as a full disk.
    card.close();
    if (!card) {
        err << "trijet: cannot write the card to '" << visibleName(cardPath) << "'\n";
        return 2;
    }
    return 0;
}

}  // namespace

int debriefRecording(const char* path, const char* cardPath, std::ostream& out, std::ostream& err) {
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
    LandingTrailWatcher trail;
    FlightWatchers watchers = FlightWatchers{}.with(debrief).with(trail);
    // The dumps and shown fields of the script are not what was asked for.
    const int status = runHeadless(con, watchers, std::move(script), TextSink{}, streamSink(err),
                                   [&] { runProgramWith(con, RunOutputs{}, watchers); });
    if (status != 0) return status;
    if (debrief.debriefs().empty()) {
        out << "no landing to debrief in " << visibleName(path) << "\n";
    } else {
        for (const Debrief& d : debrief.debriefs()) out << debriefText(d);
    }
    // The debriefs are already printed here: a card that fails changes only the status, to 2.
    // Without a card path, a run with no landing still returns 0.
    return cardPath ? writeCard(cardPath, lastLandingCard(debrief, trail), err) : 0;
}

}  // namespace trijet
