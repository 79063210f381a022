// trijet: fly from this terminal, or headless from a script.
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "cycle/program.h"
#include "nav/database_csv.h"
#include "platform/flight_log.h"
#include "platform/headless_machine.h"
#include "platform/key_card.h"
#include "platform/recording_machine.h"
#include "platform/script_file.h"
#include "platform/terminal_machine.h"
#include "platform/terminal_sound.h"

namespace {

// Returns the exit status, so that main can report and leave in one statement.
int usageError(std::string_view what) {
    std::cerr << "trijet: " << what << " (see trijet --help)\n";
    return 2;
}

}  // namespace

// Works in three stages: read the options, open the files they name, then run the program in the
// terminal or from the script. Trouble in the first two returns 2 before the console is made.
int main(int argc, char** argv) {
    using namespace trijet;
    // Null means not given, which is also how a repeated option is noticed.
    const char* scriptPath = nullptr;
    const char* logPath = nullptr;
    const char* recordPath = nullptr;
    // Kept empty until the option is seen, so that a second --sound is caught even if it names the
    // default mode.
    std::optional<SoundMode> sound;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Options act in the order given: this one leaves at once, without looking at later
        // arguments or opening a file named earlier.
        if (arg == "--help" || arg == "-h") {
            printUsage(std::cout);
            return 0;
        }
        if (arg == "--version") {
            std::cout << "trijet " << TRIJET_VERSION << "\n";
            return 0;
        }
        if (arg == "--script") {
            if (i + 1 >= argc) return usageError("--script needs a file name");
            if (scriptPath) return usageError("--script given twice");
            // Stepping past the value keeps it from being read as an option; whatever word follows
            // is taken as the file name, even one that starts with dashes.
            scriptPath = argv[++i];
            continue;
        }
        if (arg == "--log") {
            if (i + 1 >= argc) return usageError("--log needs a file name");
            if (logPath) return usageError("--log given twice");
            logPath = argv[++i];
            continue;
        }
        if (arg == "--record") {
            if (i + 1 >= argc) return usageError("--record needs a file name");
            if (recordPath) return usageError("--record given twice");
            recordPath = argv[++i];
            continue;
        }
        if (arg == "--sound") {
            if (i + 1 >= argc) return usageError("--sound needs bell, tone or off");
            if (sound) return usageError("--sound given twice");
            // The increment happens here, so argv[i] in the message below is still the rejected
            // word.
            sound = soundModeNamed(argv[++i]);
            if (!sound) return usageError("--sound takes bell, tone or off, not '" + shortened(argv[i]) + "'");
            continue;
        }
        if (arg == "--list-stations") {
            printStationsCsv(std::cout);
            return 0;
        }
        if (arg == "--list-runways") {
            printRunwaysCsv(std::cout);
            return 0;
        }
        return usageError("unknown option '" + shortened(arg) + "'");
    }

    // The script is read and checked, and the log and the recording opened, before anything
    // starts; the script first, since the recording may be the same file.
    std::optional<Script> script;
    if (scriptPath) {
        try {
            script = readScriptFile(scriptPath);
        } catch (const ScriptFileError& e) {
            // This error concerns the file and has no line to name, whereas a ScriptError gives
            // the line of the script at fault.
            std::cerr << "trijet: " << e.what << "\n";
            return 2;
        } catch (const ScriptError& e) {
            std::cerr << "script:" << e.line << ": " << e.what << "\n";
            return 2;
        }
    }
    FlightLog log;
    if (logPath) {
        // An empty text means the log was opened.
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

    Console con;
    std::function<void()> program = [&con] { runProgram(con); };
    // Both wrappers hold references to locals of main, which outlive the run.
    if (logPath) program = [&con, &log] { runWithFlightLog(con, log, [&con] { runProgram(con); }); };
    // The recording goes round whatever is there already, log included. The copy in logged is
    // taken before program is overwritten; capturing program by reference would make the function
    // call itself without end.
    if (record) program = [&con, &record, logged = program] { runRecorded(con, *record, logged); };
    // Said once, at the end, with the terminal given back: the flight went on without them.
    auto problems = [&log, &record](int status) {
        // The run is the argument of this call, so it has finished by now. The messages leave its
        // status unchanged: a log that failed midway does not alter the exit code.
        if (!log.problem().empty()) std::cerr << "trijet: " << log.problem() << "\n";
        if (record && !record->writeProblem().empty()) std::cerr << record->writeProblem() << "\n";
        return status;
    };
    // Without a script the flight runs in the terminal, the only place the sound mode is used;
    // bell stands in when none was given.
    if (!script) return problems(runInTerminal(con, program, sound.value_or(SoundMode::Bell)));
    return problems(runHeadless(con, std::move(*script), std::cout, std::cerr, program));
}
