// trijet: fly from this terminal, headless from a script, or watch a recording again.
#include <sys/stat.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <span>

#include "app/options.h"
#include "app/replay_in_terminal.h"
#include "app/version.h"
#include "console/console.h"
#include "console/installed.h"
#include "cycle/flight_watcher.h"
#include "cycle/program.h"
#include "nav/database_csv.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script_file.h"
#include "platform/terminal/terminal_machine.h"
#include "records/flight_log.h"
#include "records/logbook.h"
#include "records/session_flights.h"
#include "records/recording.h"

namespace {

// Whether two names lead to one file (through a link, "./", ...); a device such as /dev/null
// takes any number of writers.
bool sameFile(const char* a, const char* b) {
    struct stat first {}, second {};
    return ::stat(a, &first) == 0 && ::stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino && !S_ISCHR(first.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace trijet;
    const ParsedOptions parsed = parseOptions(std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (!parsed.error.empty()) {
        std::cerr << "trijet: " << parsed.error << " (see trijet --help)\n";
        return 2;
    }
    const Options& o = parsed.options;
    switch (o.action) {
        case Options::Action::Help: printUsage(std::cout); return 0;
        case Options::Action::Version: std::cout << "trijet " << versionText() << "\n"; return 0;
        case Options::Action::ListStations: printStationsCsv(std::cout); return 0;
        case Options::Action::ListRunways: printRunwaysCsv(std::cout); return 0;
        case Options::Action::Logbook: return printLogbookFile(logbookPath(), std::cout, std::cerr);
        case Options::Action::Fly: break;
    }
    // A replay's recording is a script: read and checked the same way, before anything is drawn.
    const char* scriptPath = o.scriptPath ? o.scriptPath : o.replayPath;
    const char* logPath = o.logPath;
    const char* recordPath = o.recordPath;

    // The script is read and checked, and the log and the recording opened, before anything
    // starts; the script first, since the recording may be the same file.
    std::optional<Script> script;
    if (scriptPath) {
        try {
            script = readScriptFile(scriptPath);
        } catch (const ScriptFileError& e) {
            std::cerr << "trijet: " << e.what << "\n";
            return 2;
        } catch (const ScriptError& e) {
            std::cerr << "script:" << e.line << ": " << e.what << "\n";
            return 2;
        }
    }
    FlightLog log;
    if (logPath) {
        std::string problem = log.open(logPath);
        if (!problem.empty()) {
            std::cerr << "trijet: " << problem << "\n";
            return 2;
        }
    }
    std::optional<RecordFile> record;
    if (recordPath) {
        record.emplace(recordPath);
        if (!record->openProblem().empty()) {
            std::cerr << record->openProblem() << "\n";
            return 2;
        }
    }
    // Both are open and neither emptied yet: by now both names exist, and two writers in one file
    // would leave neither readable.
    if (logPath && recordPath && sameFile(logPath, recordPath)) {
        std::cerr << "trijet: --log and --record name the same file '" << recordPath << "'\n";
        return 2;
    }

    Console con;
    FlightWatchers watchers;
    std::function<void()> program = [&con, &watchers] { runProgram(con, watchers); };
    if (logPath) program = [&watchers, &log, inner = program] { runWithFlightLog(watchers, log, inner); };
    if (record) program = [&con, &watchers, &record, inner = program] { runRecorded(con, watchers, *record, inner); };
    // Said once, at the end, with the terminal given back: the flight went on without them.
    auto problems = [&log, &record](int status) {
        log.close();
        if (record) record->close();
        if (!log.problem().empty()) std::cerr << "trijet: " << log.problem() << "\n";
        if (record && !record->writeProblem().empty()) std::cerr << record->writeProblem() << "\n";
        return status;
    };
    const SoundMode sound = o.sound.value_or(SoundMode::Bell);
    if (o.replayPath) return problems(replayInTerminal(con, watchers, std::move(*script), sound, program, std::cerr));
    if (!script) {
        // The terminal's flights go to the logbook as they end and are told when trijet ends,
        // once the terminal is given back.
        SessionFlights session(o.noLogbook ? "" : logbookPath());
        SessionWatcher sessionWatcher(session);
        const Installed telling(watchers, watchers.with(sessionWatcher));
        const int status = runInTerminal(con, program, sound);
        std::cout << session.summary() << std::flush;
        if (!session.problem().empty()) std::cerr << "trijet: " << session.problem() << "\n";
        return problems(status);
    }
    return problems(runHeadless(con, watchers, std::move(*script), std::cout, std::cerr, program));
}
