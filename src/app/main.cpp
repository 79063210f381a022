// trijet: fly from this terminal, headless from a script, or watch a recording again.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/debrief_run.h"
#include "app/options.h"
#include "app/practice.h"
#include "app/program_run.h"
#include "app/replay_in_terminal.h"
#include "app/version.h"
#include "console/console.h"
#include "console/stream_sink.h"
#include "console/text_limits.h"
#include "cycle/flight_watcher.h"
#include "nav/database_csv.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script_file.h"
#include "platform/terminal/terminal_machine.h"
#include "records/debrief.h"
#include "records/flight_log.h"
#include "records/kept_sessions.h"
#include "records/logbook.h"
#include "records/recording.h"
#include "records/session_flights.h"

namespace {

// The file a name leads to (through a link, "./", ...), none when there is none yet or when it
// is a device such as /dev/null, which takes any number of writers. The script "-" is the
// standard input.
std::optional<std::pair<dev_t, ino_t>> fileOf(const char* path, bool dashIsInput = false) {
    struct stat st {};
    const bool found = dashIsInput && std::string_view(path) == "-" ? ::fstat(STDIN_FILENO, &st) == 0
                                                                      : ::stat(path, &st) == 0;
    if (!found || S_ISCHR(st.st_mode)) return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

// `b` may be the script "-", the standard input, when `bDashIsInput`.
bool sameFile(const char* a, const char* b, bool bDashIsInput = false) {
    const auto first = fileOf(a);
    return first && first == fileOf(b, bDashIsInput);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace trijet;
    const ParsedOptions parsed = parseOptions(std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (!parsed.error.empty()) {
        std::cerr << "trijet: " << parsed.error << " (see trijet --help)\n";
        return 2;
    }
    Options o = parsed.options;
    switch (o.action) {
        case Options::Action::Help: printUsage(std::cout); return 0;
        case Options::Action::Version: std::cout << "trijet " << versionText() << "\n"; return 0;
        case Options::Action::ListStations: printStationsCsv(std::cout); return 0;
        case Options::Action::ListRunways: printRunwaysCsv(std::cout); return 0;
        case Options::Action::Logbook: return printLogbookFile(logbookPath(), std::cout, std::cerr);
        case Options::Action::ListPractice: std::cout << practiceListText(); return 0;
        case Options::Action::Fly: break;
    }
    // A kept session, by its place among them: the file is found now, and read as any recording.
    const std::string sessionsFolder = keptSessionsFolder(logbookPath());
    std::string lastPath;
    if (o.lastSession > 0) {
        const std::vector<std::string> kept = keptSessions(sessionsFolder);
        if (kept.size() < static_cast<std::size_t>(o.lastSession)) {
            std::cerr << "trijet: " << (kept.empty() ? std::string("no session kept yet") : std::string("only ").append(std::to_string(kept.size())).append(" sessions kept"))
                      << " in '" << visibleName(sessionsFolder) << "': every session flown in the terminal is kept there\n";
            return 2;
        }
        lastPath = kept[static_cast<std::size_t>(o.lastSession - 1)];
        for (const char** path : {&o.replayPath, &o.debriefPath}) {
            if (*path == lastSessionMark()) *path = lastPath.c_str();
        }
    }
    if (o.debriefPath) {
        if (o.cardPath && sameFile(o.cardPath, o.debriefPath, true)) {
            std::cerr << "trijet: --card would write over the recording being played\n";
            return 2;
        }
        return debriefRecording(o.debriefPath, o.cardPath, std::cout, std::cerr);
    }
    // A ready approach is its recording replayed to the end and handed to the pilot there.
    std::string practiceFile;
    const char* replayPath = o.replayPath;
    ReplayStart start;
    if (o.practiceName) {
        const PracticeApproach* approach = practiceApproach(o.practiceName);
        if (approach == nullptr) {
            std::cerr << "trijet: there is no ready approach named '" << visibleText(o.practiceName) << "'\n";
            std::cerr << practiceListText();
            return 2;
        }
        practiceFile = practicePath(*approach);
        replayPath = practiceFile.c_str();
        start = ReplayStart{LONG_MAX, true};
    }
    // A replay's recording is a script: read and checked the same way, before anything is drawn.
    const char* scriptPath = o.scriptPath ? o.scriptPath : replayPath;
    const char* logPath = o.logPath;
    const char* recordPath = o.recordPath;
    // Looked at before either is opened: opening a FIFO waits, and a file that is not there yet
    // cannot be the one played.
    if (const auto played = scriptPath ? fileOf(scriptPath, true) : std::nullopt) {
        for (const auto& [option, path] : {std::pair{"--log", logPath}, std::pair{"--record", recordPath}}) {
            if (path && fileOf(path) == played) {
                std::cerr << "trijet: " << option << " would write over the " << (o.scriptPath ? "script" : "recording")
                          << " being played\n";
                return 2;
            }
        }
    }

    // The script is read and checked, and the log and the recording opened, before anything
    // starts.
    std::optional<Script> script;
    if (scriptPath) {
        try {
            ScriptRead read = readScriptFile(scriptPath);
            script = std::move(read.script);
            // A link may name where its replay starts; a headless run plays it all.
            if (replayPath && !o.practiceName && read.start.frame != 0) {
                start = ReplayStart{0, read.start.takeOver, read.start.frame};
            }
        } catch (const ScriptFileError& e) {
            std::cerr << "trijet: " << e.what << "\n";
            return 2;
        } catch (const ScriptError& e) {
            std::cerr << scriptErrorText(e);
            return 2;
        }
    }
    // A FIFO's open waits for its reader: said, so that a terminal with nothing on it is explained.
    const WaitingForReader waitingForReader = [](const std::string& path) {
        std::cerr << "trijet: waiting for a program to read '" << visibleName(path) << "'...\n" << std::flush;
    };
    FlightLog log;
    if (logPath) {
        std::string problem = log.open(logPath, waitingForReader);
        if (!problem.empty()) {
            std::cerr << "trijet: " << problem << "\n";
            return 2;
        }
    }
    std::optional<RecordFile> record;
    if (recordPath) {
        record.emplace(recordPath, waitingForReader);
        if (!record->openProblem().empty()) {
            std::cerr << record->openProblem() << "\n";
            return 2;
        }
    }
    // Both are open and neither emptied yet: by now both names exist, and two writers in one file
    // would leave neither readable.
    if (logPath && recordPath && sameFile(logPath, recordPath)) {
        std::cerr << "trijet: --log and --record name the same file '" << visibleName(recordPath) << "'\n";
        return 2;
    }

    // A session flown in the terminal is kept, as it is flown, in a new file of its own (never the
    // one played), the oldest beyond the last 20 removed; kept only when the pilot had the
    // controls (a replay: from the take-over), removed again otherwise.
    const bool headless = script && !replayPath;
    KeptSession kept = headless || o.noLogbook
                           ? KeptSession{}
                           : KeptSession(sessionsFolder, std::time(nullptr), replayPath ? replayPath : "");
    DebriefWatcher runDebrief;

    Console con;
    const RunOutputs outputs{logPath ? &log : nullptr, record ? &*record : nullptr, nullptr, kept.file(), &runDebrief};
    // Said once, at the end, with the terminal given back: the flight went on without them.
    auto problems = [&log, &record, &kept](int status) {
        log.close();
        if (record) record->close();
        if (kept.file()) kept.file()->close();
        if (!log.problem().empty()) std::cerr << "trijet: " << log.problem() << "\n";
        if (record && !record->writeProblem().empty()) std::cerr << record->writeProblem() << "\n";
        if (kept.file() && !kept.file()->writeProblem().empty()) std::cerr << kept.file()->writeProblem() << "\n";
        return status;
    };
    if (headless) {
        FlightWatchers machineSide;
        return problems(runHeadless(con, machineSide, std::move(*script), streamSink(std::cout), streamSink(std::cerr),
                                    [&] { runProgramWith(con, outputs, machineSide); }));
    }
    // The flights flown in the terminal (after a replay, those from the moment the pilot takes
    // the controls) go to the logbook as they end and are told when trijet ends, once the
    // terminal is given back.
    SessionFlights session(o.noLogbook ? "" : logbookPath());
    SessionWatcher sessionWatcher(session);
    const FlightWatchers pilotSide = FlightWatchers{}.with(sessionWatcher);
    const SoundMode sound = o.sound.value_or(SoundMode::Bell);
    const int status = replayPath
                           ? replayInTerminal(con, *script, sound, start, outputs, pilotSide, std::cerr)
                           : runInTerminal(con, [&] { runProgramWith(con, outputs, pilotSide); }, sound);
    if (!session.flown()) kept.discard();
    std::cout << session.summary();
    if (kept.file()) std::cout << flyAgainLine(runDebrief.debriefs(), "trijet --replay --last");
    std::cout << std::flush;
    if (!session.problem().empty()) std::cerr << "trijet: " << session.problem() << "\n";
    if (!kept.problem().empty() && session.flown()) std::cerr << kept.problem() << "\n";
    return problems(status);
}
