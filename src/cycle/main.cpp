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
#include "platform/script_file.h"
#include "platform/terminal_machine.h"

namespace {

int usageError(std::string_view what) {
    std::cerr << "trijet: " << what << " (see trijet --help)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace trijet;
    const char* scriptPath = nullptr;
    const char* logPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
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
            scriptPath = argv[++i];
            continue;
        }
        if (arg == "--log") {
            if (i + 1 >= argc) return usageError("--log needs a file name");
            if (logPath) return usageError("--log given twice");
            logPath = argv[++i];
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

    // The script is read and checked, and the log opened, before anything starts.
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

    Console con;
    std::function<void()> program = [&con] { runProgram(con); };
    if (logPath) program = [&con, &log] { runWithFlightLog(con, log, [&con] { runProgram(con); }); };
    // Said once, at the end, with the terminal given back: the flight went on without the log.
    auto logProblem = [&log](int status) {
        if (!log.problem().empty()) std::cerr << "trijet: " << log.problem() << "\n";
        return status;
    };
    if (!script) return logProblem(runInTerminal(con, program));
    return logProblem(runHeadless(con, std::move(*script), std::cout, std::cerr, program));
}
