// trijet in a browser tab: the program on the browser machine, its recording and flight log kept
// in the page's memory files for the page to offer as downloads; or a recording the page was
// given, played in real time.
#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "app/program_run.h"
#include "console/console.h"
#include "cycle/program.h"
#include "platform/headless/headless_machine.h"
#include "platform/web/browser_machine.h"
#include "records/flight_log.h"
#include "records/recording.h"
#include "records/replay.h"

EM_JS(char*, pagePlayback, (), {
    const text = Module.trijetPage.playback();
    if (!text) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, pagePlayed, (const char* problem), { Module.trijetPage.played(UTF8ToString(problem)); });

namespace {

using namespace trijet;

Console con;

int play(const std::string& recording) {
    static std::string text;
    text = recording;
    const int status = runInBrowser(con, [] {
        // The page has no replay controls: it plays at 1x, to the end.
        static KeyboardBuffer noKeys;
        const ReplayViewer page{*con.machine, noKeys, {}, {}, true};
        std::string problem;
        std::optional<Script> script;
        try {
            std::istringstream in(text);
            script = Script::read(in);
        } catch (const ScriptError& e) {
            problem = "script:" + std::to_string(e.line) + ": " + e.what + "\n";
        }
        if (script) {
            const RecordingRun run = [&](Console& c, const ProgramOnMachine& program) {
                FlightWatchers machineSide;
                std::ostream nowhere(nullptr);
                std::ostringstream said;
                const int played = runHeadless(c, machineSide, *script, nowhere, said, [&] { program(machineSide); });
                problem = said.str();
                return played;
            };
            runReplay(con, run, page, FlightWatchers{},
                      [](const FlightWatchers& machineSide) { runProgramWith(con, RunOutputs{}, machineSide); });
        }
        pagePlayed(problem.c_str());
    });
    return status;
}

}  // namespace

int main() {
    if (char* recording = pagePlayback()) {
        const std::string text(recording);
        std::free(recording);
        return play(text);
    }
    static FlightLog log;
    static RecordFile record("/recording.txt");
    log.open("/flight-log.csv");
    return runInBrowser(con, [] { runProgramWith(con, RunOutputs{&log, &record}, FlightWatchers{}); });
}
