#include "app/replay_in_terminal.h"

#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "platform/headless/headless_machine.h"
#include "platform/terminal/terminal_machine.h"
#include "records/replay.h"

namespace trijet {

int replayInTerminal(Console& con, FlightWatchers& watchers, Script script, SoundMode sound,
                     const std::function<void()>& program, std::ostream& err) {
    KeyboardBuffer viewerKeys;
    std::ostringstream problem;
    const int status = runInTerminal(
        con, viewerKeys,
        [&](TerminalMachine& terminal) {
            const ReplayViewer viewer{terminal, viewerKeys,
                                      [&terminal](const std::string& text) { terminal.showStatus(text); },
                                      [&terminal] { terminal.ring(); }};
            std::ostream nowhere(nullptr);
            std::optional<QuitProgram> viewerQuit;
            const int played = runHeadless(con, watchers, std::move(script), nowhere, problem, [&] {
                viewerQuit = runReplay(con, watchers, viewer, program);
            });
            if (viewerQuit) throw *viewerQuit;
            terminal.showStatus(played == 0 ? "End of the recording: press a key"
                                            : "The recording stopped on an error: press a key");
            viewerKeys.flushKeyboard();
            terminal.waitForKey();
            if (played != 0) throw QuitProgram{played};
        },
        sound);
    err << problem.str();
    return status;
}

}  // namespace trijet
