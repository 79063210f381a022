// trijet: fly from this terminal, or headless from a script.
#include <fstream>
#include <iostream>
#include <string_view>

#include "console/console.h"
#include "cycle/program.h"
#include "platform/headless_machine.h"
#include "platform/terminal_machine.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: trijet [--script FILE | --help | --version]\n"
    "\n"
    "  trijet                fly in this terminal (80x25 or larger)\n"
    "  trijet --script FILE  run headless, keys and screen dumps from FILE ('-' for standard input)\n"
    "  trijet --help         this text\n"
    "  trijet --version      the version\n"
    "\n"
    "Keys\n"
    "  Ctrl-C                quit at any moment\n"
    "  S                     runway menu: take the runway the arrow points at\n"
    "  digits . - Enter      flight preparation: payload and fuel load in tons\n"
    "  Backspace             flight preparation: correct the entry\n"
    "  any key               leave the preparation screen for the cockpit\n";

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
            std::cout << kUsage;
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
        return usageError("unknown option '" + std::string(arg) + "'");
    }

    Console con;
    auto program = [&con] { runProgram(con); };
    if (!scriptPath) return runInTerminal(con, program);

    if (std::string_view(scriptPath) == "-") return runHeadless(con, std::cin, std::cout, std::cerr, program);
    std::ifstream script(scriptPath);
    if (!script) {
        std::cerr << "trijet: cannot read script '" << scriptPath << "'\n";
        return 2;
    }
    return runHeadless(con, script, std::cout, std::cerr, program);
}
