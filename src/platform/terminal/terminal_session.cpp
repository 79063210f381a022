#include "platform/terminal/terminal_session.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "console/machine.h"
#include "console/text_limits.h"
#include "console/text_screen.h"
#include "console/write_all.h"
#include "platform/terminal/crash_restore.h"
#include "platform/terminal/terminal_machine.h"

namespace trijet {
namespace {

// The signals that end the program; the handlers only note which came.
constexpr std::array<int, 4> kQuitSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
volatile std::sig_atomic_t gQuitSignal = 0;
std::array<struct sigaction, kQuitSignals.size()> gPreviousActions{};
bool gSignalsInstalled = false;

extern "C" void noteQuitSignal(int signal) { gQuitSignal = signal; }

constexpr int kEscapeDelayMs = 25;

// A terminal capability by its terminfo name; nullptr when the terminal has none.
const char* capability(const char* name) {
    const char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0' ? nullptr : value;
}

// A capability without its padding (a terminal emulator needs none).
std::string withoutPadding(const char* value) {
    std::string text;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        text += *p;
    }
    return text;
}

// Writes a capability straight to the terminal.
void sendCapability(const char* value) { writeAll(STDOUT_FILENO, withoutPadding(value)); }

// What a crash sends to leave the screen as trijet uses it: attributes off, the cursor shown,
// the keypad's own mode off, the alternate screen left.
std::string crashReset() {
    std::string codes;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        if (const char* value = capability(name)) codes += withoutPadding(value);
    }
    return codes;
}

// xterm and its kin name no title capability but set the title as xterm does, and keep a stack
// of titles: the one found is pushed before the first change and popped at the end.
bool xtermTitles() { return tigetflag("XT") > 0; }

// The capabilities that start and end a title: xterm's, or the status line's of the terminal's
// description. Empty when the terminal has neither.
std::pair<std::string, std::string> titleBrackets() {
    if (xtermTitles()) return {"\033]2;", "\007"};
    const char* start = capability("tsl");
    const char* end = capability("fsl");
    if (tigetflag("hs") <= 0 || start == nullptr || end == nullptr) return {};
    return {tiparm(start, 0), end};
}

// Without an alternate screen (a vt100, the Linux console with some descriptions) the cockpit
// would stay behind the shell's prompt: clear it, the cursor at the top left.
void clearScreenWithoutAlternate() {
    if (capability("smcup") != nullptr) return;
    if (const char* clear = capability("clear")) sendCapability(clear);
}

// xterm's window size request, straight to the terminal: it has no terminfo name.
void requestWindowSize(int rows, int columns) {
    std::string request = "\033[8;";
    request.append(std::to_string(rows)).append(";").append(std::to_string(columns)).append("t");
    writeAll(STDOUT_FILENO, request);
}

// ncurses keeps a little bookkeeping of a screen it could not open for the rest of the process;
// that is the library's business, not a leak of ours.
SCREEN* openTerminal() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
    SCREEN* terminal = newterm(nullptr, stdout, stdin);
    __lsan_enable();
    return terminal;
#else
    return newterm(nullptr, stdout, stdin);
#endif
}

// Ends the process as the signal that asked would have without a handler, so that the shell and
// any supervisor see 128 + its number; the terminal has been given back before. Returns (with
// that status) only should the signal not end the process.
int endAsKilledBy(int signal) {
    std::cout.flush();
    std::cerr.flush();
    struct sigaction fallBack {};
    fallBack.sa_handler = SIG_DFL;
    sigemptyset(&fallBack.sa_mask);
    sigaction(signal, &fallBack, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    return 128 + signal;
}

}  // namespace

void installQuitSignals() {
    if (gSignalsInstalled) return;
    gQuitSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked wait must wake up
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], nullptr, &gPreviousActions[i]);
        // A signal ignored when trijet started (nohup, a job started in the background) stays
        // ignored.
        if (gPreviousActions[i].sa_handler == SIG_IGN) continue;
        sigaction(kQuitSignals[i], &action, nullptr);
    }
    gSignalsInstalled = true;
}

void restoreQuitSignals() {
    if (!gSignalsInstalled) return;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &gPreviousActions[i], nullptr);
    gSignalsInstalled = false;
}

void checkQuit() {
    if (gQuitSignal != 0) throw QuitProgram{128 + gQuitSignal};
}

void terminalGone() { throw QuitProgram{kTerminalGoneStatus}; }

int exitStatusAfterQuit(int status) {
    if (gQuitSignal != 0) return endAsKilledBy(gQuitSignal);
    if (status == kTerminalGoneStatus) std::cerr << "trijet: the terminal went away\n";
    return status;
}

std::string TerminalSession::open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        return "trijet: standard input and output must be a terminal; run trijet in a terminal window, "
               "or use trijet --script FILE to run without one";
    }
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");  // only the character set is the user's; numbers stay as printed
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        return "trijet: TERM is not set; set it to your terminal's type (for example TERM=xterm-256color)";
    }
    // The modes as found, for a crash to give back: ncurses changes them from newterm on.
    termios found{};
    const bool haveModes = tcgetattr(STDIN_FILENO, &found) == 0;
    // newterm rather than initscr: it returns NULL for an unknown type instead of exiting.
    terminal_ = openTerminal();
    if (terminal_ == nullptr) {
        std::string problem = "trijet: the terminal type '";
        return problem.append(visibleText(type)).append(
            "' is not known here; set TERM to a known type (for example TERM=xterm-256color)");
    }
    set_term(terminal_);
    type_ = type;
    inputFd_ = STDIN_FILENO;
    const char* moveCursor = tigetstr("cup");
    if (moveCursor == nullptr || moveCursor == reinterpret_cast<char*>(-1)) {
        endwin();
        delscreen(terminal_);
        terminal_ = nullptr;
        std::string problem = "trijet: the terminal type '";
        return problem.append(visibleText(type)).append(
            "' cannot place characters on the screen; set TERM to your terminal's real type "
            "(for example TERM=xterm-256color)");
    }
    armCrashRestore(STDIN_FILENO, haveModes ? &found : nullptr, crashReset());
    return {};
}

void TerminalSession::takeOver() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int s : kQuitSignals) sigaddset(&blocked, s);
    sigaddset(&blocked, SIGWINCH);
    sigprocmask(SIG_BLOCK, &blocked, &previousMask_);
    waitMask_ = previousMask_;
    for (int s : kQuitSignals) sigdelset(&waitMask_, s);
    sigdelset(&waitMask_, SIGWINCH);

    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMs);
    raw();
    noecho();
    nonl();
    curs_set(0);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
}

void TerminalSession::askToGrowIfSmall() {
    if (LINES >= kRows && COLS >= kColumns) return;
    startRows_ = LINES;
    startColumns_ = COLS;
    askedRows_ = std::max(LINES, kRows);
    askedColumns_ = std::max(COLS, kColumns);
    requestWindowSize(askedRows_, askedColumns_);
}

void TerminalSession::setTitle(const std::string& text) {
    if (titleSet_ && text == title_) return;
    const auto [start, end] = titleBrackets();
    if (start.empty()) return;
    if (!titleSet_ && xtermTitles()) writeAll(STDOUT_FILENO, "\033[22;2t");
    title_ = text;
    titleSet_ = true;
    sendCapability(start.c_str());
    writeAll(STDOUT_FILENO, text);
    sendCapability(end.c_str());
}

void TerminalSession::close() {
    if (terminal_ == nullptr) return;
    if (titleSet_) {
        if (xtermTitles()) {
            writeAll(STDOUT_FILENO, "\033[23;2t");
        } else if (const char* clear = capability("dsl")) {
            sendCapability(clear);
        }
        titleSet_ = false;
    }
    curs_set(1);
    // Only a window that grew as asked, and was not resized since, goes back.
    if (askedRows_ > 0 && LINES == askedRows_ && COLS == askedColumns_) {
        requestWindowSize(startRows_, startColumns_);
    }
    endwin();
    clearScreenWithoutAlternate();
    delscreen(terminal_);
    terminal_ = nullptr;
    sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
    disarmCrashRestore();
}

}  // namespace trijet
