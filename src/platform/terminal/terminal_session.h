#pragma once
// The terminal taken over and given back: the locale, the terminal's type and capabilities, the
// window's size, the signals that quit, and how the program ends when the terminal goes. For the
// terminal machine's own files: it needs ncurses.
#include <curses.h>

#include <csignal>
#include <string>

namespace trijet {

// The exit status when the terminal went away under the program (end of file or a read error on
// it) without a signal saying so.
inline constexpr int kTerminalGoneStatus = 1;

// Throws QuitProgram (status 128 + the signal's number) when a quit signal has come.
void checkQuit();
// Throws QuitProgram with kTerminalGoneStatus.
[[noreturn]] void terminalGone();
// With the terminal given back: a quit signal that came (also one held back until now) ends the
// process as that signal; a terminal that went away is told on standard error. Else `status`.
int exitStatusAfterQuit(int status);

class TerminalSession {
public:
    // Opens the terminal of standard input and output in the user's locale, for characters only.
    // Returns "" or, when it cannot, one line saying why.
    std::string open();
    // The modes the machine works in: keys raw and unechoed, no cursor, the keypad named, reads
    // that do not wait. Quit signals and resizes are let through only while blocked in ppoll
    // with waitMask(), so none slips in between a look at the flags and the wait.
    void takeOver();
    // A window smaller than the screen is asked to grow (xterm's size request, which terminals
    // without it ignore); close() gives the old size back.
    void askToGrowIfSmall();
    // The title of the terminal's window (or its status line), for a terminal that has one;
    // close() puts back the one it had, where the terminal can keep it.
    void setTitle(const std::string& text);
    // Gives the terminal back as it was found.
    void close();

    bool isOpen() const { return terminal_ != nullptr; }
    bool utf8() const { return utf8_; }
    const std::string& type() const { return type_; }
    int inputFd() const { return inputFd_; }
    const sigset_t& waitMask() const { return waitMask_; }

private:
    SCREEN* terminal_ = nullptr;
    bool utf8_ = false;
    std::string type_;  // TERM
    int inputFd_ = 0;
    sigset_t previousMask_{};
    sigset_t waitMask_{};  // the mask while blocked: the quit signals and SIGWINCH let through

    std::string title_;
    bool titleSet_ = false;

    // The window size before trijet asked the terminal to grow, and the size it asked for.
    int startRows_ = 0, startColumns_ = 0;
    int askedRows_ = 0, askedColumns_ = 0;
};

}  // namespace trijet
