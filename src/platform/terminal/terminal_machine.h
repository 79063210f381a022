#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "console/console.h"
#include "platform/terminal/terminal_sound.h"

namespace trijet {

// Runs `program` on the terminal: opens it (or says on standard error why it cannot, status 2),
// attaches a terminal machine to `con` that sounds the beep as `sound` says, and restores the
// terminal on every way out. Returns the exit status: 0 after Ctrl-C, 1 when the terminal went
// away. A quit signal does not return: once the terminal is restored the process ends by that
// signal, as a shell expects.
int runInTerminal(Console& con, const std::function<void()>& program, SoundMode sound = SoundMode::Bell);

// The machine on a real terminal (ncursesw, standard input and output): real time on one chain of
// deadlines, the screen drawn cell by cell as it changes, keys taken in while it waits.
class TerminalMachine : public Machine {
public:
    using Clock = std::chrono::steady_clock;

    TerminalMachine(TextScreen& screen, KeyboardBuffer& keyboard, SoundMode sound = SoundMode::Bell);
    ~TerminalMachine() override;
    TerminalMachine(const TerminalMachine&) = delete;
    TerminalMachine& operator=(const TerminalMachine&) = delete;

    // Takes over the terminal. Returns "" or, when it cannot, one line saying why.
    std::string open();
    // Gives the terminal back as it was found; done by the destructor too.
    void close();

    void wait(long passes) override;
    void poll() override;
    // Blocks until a key reaches the buffer, with no timer; the deadline chain starts afresh.
    void waitForKey() override;
    void showCursor(bool visible) override;
    void tone() override;
    int secondsOfDay() override;

    // A line of the machine's own that never covers the screen: in the row below it where the
    // terminal has one, else in the terminal's title.
    void showStatus(const std::string& text);
    // The beep as `tone` sounds it, without its wait.
    void ring();
    // Between waits, for a long run of something else: the keys typed so far into the buffer,
    // without waiting; Ctrl-C, a quit signal or the terminal gone throw QuitProgram as in a wait.
    void lookAtInput();

    // For measurements: called with every keystroke put into the buffer, the moment it is put
    // there; and the deadline that the last wait kept.
    void onKey(std::function<void(uint8_t character, uint8_t scanCode)> listener);
    Clock::time_point deadline() const;

private:
    struct Terminal;
    std::unique_ptr<Terminal> term_;
};

// runInTerminal for someone watching the program rather than flying it: the screen is `con`'s,
// the keys typed go to `keys`, and `program` is given the machine and returns the exit status (a
// quit that reaches here gives its own).
int runInTerminal(Console& con, KeyboardBuffer& keys, const std::function<int(TerminalMachine&)>& program,
                  SoundMode sound);

// Signals that end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT): handlers that only note the
// signal, for the machine to act on in its next wait. Installed before the terminal is opened so
// that ncurses leaves them alone; a signal ignored at start stays ignored. The previous handlers
// come back with the second call.
void installQuitSignals();
void restoreQuitSignals();

}  // namespace trijet
