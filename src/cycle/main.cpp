// trijet: fly from this terminal, or headless from a script.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "cycle/program.h"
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
        return usageError("unknown option '" + shortened(arg) + "'");
    }

    Console con;
    auto program = [&con] { runProgram(con); };
    if (!scriptPath) return runInTerminal(con, program);

    std::optional<Script> script;
    try {
        script = readScriptFile(scriptPath);
    } catch (const ScriptFileError& e) {
        std::cerr << "trijet: " << e.what << "\n";
        return 2;
    } catch (const ScriptError& e) {
        std::cerr << "script:" << e.line << ": " << e.what << "\n";
        return 2;
    }
    return runHeadless(con, std::move(*script), std::cout, std::cerr, program);
}
