// trijet in a browser tab: the program on the browser machine, its recording and flight log kept
// in the page's memory files for the page to offer as downloads; or a recording the page was
// given, played in real time.
#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/program_run.h"
#include "console/console.h"
#include "cycle/program.h"
#include "platform/headless/headless_machine.h"
#include "cycle/flight_watcher.h"
#include "cycle/title_logo.h"
#include "platform/web/browser_machine.h"
#include "platform/web/page_keys.h"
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

// Whether a flight is on the panel: the page holds a letter tapped on its keys for its partner only
// then (the menu's S and the preparation's keys go at once).
class PageFlight final : public FlightWatcher {
public:
    void flightStateMade(const FlightState&) override { flying = false; }
    void flightStarted() override { flying = true; }
    void flightEnded(std::optional<Outcome>) override { flying = false; }
    void flightQuit() override { flying = false; }
    bool flying = false;
};

// The title's second credit line names --help, which a page has not: the page draws its own words
// over those cells (the screen itself, and so its dump, stays the terminal's).
constexpr std::string_view kPageCreditLine2 = "Keys: F1 in flight, and the Handbook";
static_assert(kPageCreditLine2.size() == creditLine2.size(), "the page's words take the same cells");

Console con;
PageFlight pageFlight;
FlightWatchers watchers = FlightWatchers{}.with(pageFlight);
RecordingMachine* recorder = nullptr;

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
                      [](const FlightWatchers& machineSide) {
                          runProgramWith(con, RunOutputs{}, machineSide.after({&pageFlight}));
                      });
        }
        pagePlayed(problem.c_str());
    });
    return status;
}

}  // namespace

extern "C" {

// The recording as --record would end it now, into /recording-now.txt for the page to offer:
// the lines so far and the waits to this moment of the call under way, so that a crash after the
// last key is in it and a replay stops on the screen the page shows. Returns 0 when no run is
// being recorded (a recording being played).
EMSCRIPTEN_KEEPALIVE int trijet_recording_to_now() {
    if (recorder == nullptr) return 0;
    std::ifstream in("/recording.txt", std::ios::binary);
    std::ofstream now("/recording-now.txt", std::ios::binary | std::ios::trunc);
    now << in.rdbuf();
    for (const std::string& line : recorder->endingLines(browserWaitPassesGone())) now << line << '\n';
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* trijet_page_keys() {
    static const std::string json = pageKeysJson();
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* trijet_page_words() {
    static const std::string json =
        "[[\"" + std::string(creditLine2) + "\",\"" + std::string(kPageCreditLine2) + "\"]]";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE int trijet_flying() { return pageFlight.flying ? 1 : 0; }

}  // extern "C"

int main() {
    if (char* recording = pagePlayback()) {
        const std::string text(recording);
        std::free(recording);
        return play(text);
    }
    static FlightLog log;
    static RecordFile record("/recording.txt");
    log.open("/flight-log.csv");
    return runInBrowser(con, [] { runProgramWith(con, RunOutputs{&log, &record, &recorder}, watchers); });
}
